#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ww {

// The right to stay subscribed: when the token goes, its handler goes. Tokens are moved, never
// copied; an empty token holds nothing. Whoever subscribes keeps the token as long as its
// handler may run (a component keeps its own, see Component::Listen).
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }
    bool Active() const { return static_cast<bool>(cancel_); }

  private:
    std::function<void()> cancel_;
};

// A list of handlers taking Args, fired in subscription order inside the call. A handler may
// fire other lists (or this one), subscribe more (they run in the same firing) and drop any
// handler (a dropped handler never runs again, not even later in the same firing). The list
// may go before its tokens: they then drop nothing.
template <class... Args>
class HandlerList {
  public:
    using Handler = std::function<void(Args...)>;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    Subscription Subscribe(Handler handler) {
        const unsigned long id = state_->nextId++;
        state_->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) state->Drop(id);
        });
    }

    void Fire(Args... args) const {
        FireWhile([] { return true; }, args...);
    }

    // Fires while `goOn()` holds before each handler.
    template <class Predicate>
    void FireWhile(Predicate&& goOn, Args... args) const {
        const std::shared_ptr<State> state = state_;  // a handler may destroy the list
        ++state->firing;
        for (size_t i = 0; i < state->entries.size() && goOn(); ++i) {
            const std::shared_ptr<Handler> handler = state->entries[i].handler;
            if (handler) (*handler)(args...);
        }
        if (--state->firing == 0) state->Compact();
    }

    size_t HandlerCount() const {
        size_t live = 0;
        for (const Entry& e : state_->entries) live += e.handler ? 1 : 0;
        return live;
    }

  private:
    struct Entry {
        unsigned long id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> entries;
        unsigned long nextId = 1;
        int firing = 0;
        void Drop(unsigned long id) {
            for (Entry& e : entries) {
                if (e.id == id) e.handler.reset();
            }
            if (firing == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return !e.handler; });
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace ww
