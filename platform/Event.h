#pragma once

#include <functional>
#include <vector>

namespace ww {

// A multicast list of handlers without arguments. Firing runs the handlers in subscription
// order inside the call; a handler may fire other events (or this one) and may subscribe more.
class Event {
  public:
    using Handler = std::function<void()>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }

    void Fire() const {
        // Index loop with a copy: a handler subscribing during the firing must not invalidate us.
        for (size_t i = 0; i < handlers_.size(); ++i) {
            Handler handler = handlers_[i];
            handler();
        }
    }

    size_t HandlerCount() const { return handlers_.size(); }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace ww
