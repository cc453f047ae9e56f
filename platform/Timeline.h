#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Routine.h"

namespace ww {

class Component;

// The game clock with everything that waits on it: timed routines and delayed calls.
// When one advance covers several due times, they run in due order; a new wait counts from the
// previous due time, so the sum of waits never drifts with the frame rate.
class Timeline {
  public:
    Timeline() = default;
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;
    ~Timeline();

    double Now() const { return now_; }
    void Advance(double seconds);

    // Runs the routine at once up to its first wait. Returns its id (0 if it ended already).
    std::uint64_t Start(Component* owner, Routine routine);
    // Ends every routine of the owner; one that is running now ends at its next suspension.
    void StopAll(Component* owner);
    bool IsAlive(std::uint64_t id) const { return routines_.contains(id); }
    size_t CountFor(const Component* owner) const;

    void Call(Component* owner, std::string name, std::function<void()> action, float delay);
    void CancelCalls(Component* owner, const std::string& name);
    bool HasCall(const Component* owner, const std::string& name) const;

    // The earliest time a routine or delayed call is due (now for a routine waiting for the next
    // frame), infinity when nothing waits.
    double NextDue() const;

    // Used by the awaiters.
    void ScheduleWait(std::uint64_t id, float seconds);
    void ScheduleCompletion(std::uint64_t id, std::shared_ptr<const Completion> completion);

  private:
    struct RoutineRecord {
        Routine::Handle handle;
        Component* owner = nullptr;
        double cursor = 0.0;
        double due = 0.0;
        std::uint64_t order = 0;
        std::uint64_t blockedAdvance = 0;
        std::shared_ptr<const Completion> awaiting;  // set while it waits on one
        bool waiting = false;
        bool running = false;
        bool cancelled = false;
    };
    struct PendingCall {
        Component* owner = nullptr;
        std::string name;
        std::function<void()> action;
        double due = 0.0;
        std::uint64_t order = 0;
    };

    void Resume(std::uint64_t id);

    std::map<std::uint64_t, RoutineRecord> routines_;
    std::vector<PendingCall> calls_;
    double now_ = 0.0;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t advanceCount_ = 0;
};

}  // namespace ww
