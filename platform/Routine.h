#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace ww {

class Timeline;

// A timed routine: a coroutine that a component starts and that waits with `co_await Wait(s)`.
// The component's timeline owns the frame once started; a Routine object that is never started
// destroys its frame.
class Routine {
  public:
    struct promise_type {
        Timeline* timeline = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, nullptr); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

// Suspends the routine until the clock reaches the routine's previous due time plus `seconds`
// (the start time for its first wait). A wait of zero or less resumes on the next advance.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Something outside the clock that finishes once, such as a web reply. Whoever does the work
// calls Finish; a routine that waits on it resumes on the next advance of the clock. A routine
// that was stopped meanwhile is gone, so a late Finish wakes no one.
class Completion {
  public:
    bool Done() const { return done_; }
    void Finish() { done_ = true; }

  private:
    bool done_ = false;
};

// Suspends the routine until the completion is done (at once when it is already).
struct WaitCompletion {
    std::shared_ptr<const Completion> completion;
    bool await_ready() const noexcept { return !completion || completion->Done(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

inline WaitCompletion WaitFor(std::shared_ptr<const Completion> completion) {
    return WaitCompletion{std::move(completion)};
}

inline WaitSeconds Wait(float seconds) {
    return WaitSeconds{seconds};
}
inline WaitSeconds NextFrame() {
    return WaitSeconds{0.0f};
}

}  // namespace ww
