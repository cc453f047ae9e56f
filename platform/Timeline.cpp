/*
 * Runs coroutines and delayed calls against a clock that moves only inside Advance. A routine that
 * awaits a time or a completion hands its id back through ScheduleWait or ScheduleCompletion,
 * which mark its record as waiting. Advance picks the earliest due record or call, moves the clock
 * there and runs it, until nothing due is left. Both kinds draw from one order counter, so equal
 * times run in scheduling order across them. What runs here may start, stop or schedule more work,
 * so Resume looks its record up again by id afterwards.
 */
#include "platform/Timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ww {
namespace {

// Waits are authored in floats (0.05f is not 0.05); a microsecond grid keeps sums exact.
double ToSeconds(float seconds) {
    // 0.05f is about 0.0500000007 as a double; times 1e6 that rounds to 50000, which gives 0.05.
    return std::round(static_cast<double>(seconds) * 1e6) / 1e6;
}

// Due times closer than this count as equal; it lies far below the microsecond grid, so two
// different authored waits are not merged.
constexpr double kEpsilon = 1e-9;

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    handle.promise().timeline->ScheduleWait(handle.promise().id, seconds);
}

void WaitCompletion::await_suspend(Routine::Handle handle) const {
    handle.promise().timeline->ScheduleCompletion(handle.promise().id, completion);
}

Timeline::~Timeline() {
    for (auto& [id, record] : routines_) {
        if (record.handle) record.handle.destroy();
    }
}

std::uint64_t Timeline::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    // An empty routine gets id 0, which is never handed out as nextId_ starts at 1; Advance also
    // uses 0 for "no routine chosen".
    if (!handle) return 0;
    const std::uint64_t id = nextId_++;
    // Both must be set before the first resume, because the awaiters read them from the promise.
    handle.promise().timeline = this;
    handle.promise().id = id;
    RoutineRecord record;
    record.handle = handle;
    record.owner = owner;
    // Inside Advance, now_ is the due time of the item being run, so a routine started by a call
    // due at 1.2 counts its waits from 1.2 and not from the end of the frame.
    record.cursor = now_;
    routines_.emplace(id, record);
    Resume(id);
    return routines_.contains(id) ? id : 0;
}

void Timeline::ScheduleWait(std::uint64_t id, float seconds) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineRecord& record = it->second;
    // A negative wait counts as zero. With the cursor at 1.0, two waits of 0.05 fall due at 1.05
    // and 1.10, whatever the frame length.
    const double wait = std::max(0.0, ToSeconds(seconds));
    record.due = record.cursor + wait;
    record.cursor = record.due;
    record.waiting = true;
    record.awaiting.reset();
    record.order = nextOrder_++;
    // A wait of zero is tied to the current advance, which then skips it; otherwise a routine
    // looping on zero waits would keep Advance from ending. A positive wait gets a count that
    // never matches, so several can elapse in one advance.
    record.blockedAdvance = wait <= 0.0 ? advanceCount_ : std::numeric_limits<std::uint64_t>::max();
    if (wait <= 0.0 && record.due < now_) record.due = now_;
}

void Timeline::ScheduleCompletion(std::uint64_t id, std::shared_ptr<const Completion> completion) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineRecord& record = it->second;
    record.waiting = true;
    record.awaiting = std::move(completion);
    record.order = nextOrder_++;
    // Never resume inside the advance that suspended it, as with a wait of zero.
    record.blockedAdvance = advanceCount_;
}

void Timeline::Resume(std::uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    // The flag tells StopAll that this frame is executing. Waiting is cleared before the resume,
    // since the routine may set it again by scheduling its next wait.
    it->second.running = true;
    it->second.waiting = false;
    Routine::Handle handle = it->second.handle;
    handle.resume();
    it = routines_.find(id);  // std::map nodes are stable, but the record may be cancelled
    if (it == routines_.end()) return;
    it->second.running = false;
    // The coroutine is suspended at this point, so its frame may be destroyed, whether it ended or
    // was cancelled while running.
    if (handle.done() || it->second.cancelled) {
        handle.destroy();
        routines_.erase(it);
    }
}

void Timeline::StopAll(Component* owner) {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->second.owner != owner) {
            ++it;
            continue;
        }
        // The routine, or code it called, led here. Destroying a coroutine that is not suspended
        // is undefined, so it is only marked and Resume frees it. Delayed calls of the owner are
        // untouched.
        if (it->second.running) {
            it->second.cancelled = true;
            ++it;
        } else {
            it->second.handle.destroy();
            it = routines_.erase(it);
        }
    }
}

size_t Timeline::CountFor(const Component* owner) const {
    // A cancelled routine is left out although its record, and so IsAlive, lasts until it
    // suspends.
    return static_cast<size_t>(std::count_if(
        routines_.begin(), routines_.end(),
        [&](const auto& e) { return e.second.owner == owner && !e.second.cancelled; }));
}

void Timeline::Call(Component* owner, std::string name, std::function<void()> action, float delay) {
    PendingCall call;
    call.owner = owner;
    call.name = std::move(name);
    call.action = std::move(action);
    call.due = now_ + std::max(0.0, ToSeconds(delay));
    call.order = nextOrder_++;
    calls_.push_back(std::move(call));
}

void Timeline::CancelCalls(Component* owner, const std::string& name) {
    std::erase_if(calls_, [&](const PendingCall& c) { return c.owner == owner && c.name == name; });
}

bool Timeline::HasCall(const Component* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const PendingCall& c) { return c.owner == owner && c.name == name; });
}

double Timeline::NextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& [id, record] : routines_) {
        if (!record.waiting || record.cancelled) continue;
        // Outside work is due once it is done; until then it tells no time.
        if (record.awaiting)
            due = record.awaiting->Done() ? std::min(due, now_) : due;
        else
            due = std::min(due, record.due);
    }
    for (const PendingCall& call : calls_) due = std::min(due, call.due);
    return due;
}

void Timeline::Advance(double seconds) {
    // Counting up first releases the routines blocked by the previous advance, while those that
    // suspend below are tied to this one.
    ++advanceCount_;
    const double target = now_ + std::max(0.0, seconds);
    for (;;) {
        // Pick the earliest due item; ties go to whatever was scheduled first.
        std::uint64_t routineId = 0;
        double bestDue = std::numeric_limits<double>::infinity();
        std::uint64_t bestOrder = std::numeric_limits<std::uint64_t>::max();
        for (const auto& [id, record] : routines_) {
            if (!record.waiting || record.running || record.cancelled) continue;
            if (record.blockedAdvance == advanceCount_) continue;
            // A finished completion is due now; an unfinished one is not due at all.
            if (record.awaiting && !record.awaiting->Done()) continue;
            const double due = record.awaiting ? now_ : record.due;
            if (due > target + kEpsilon) continue;
            // If orders 7 and 4 are both due at 1.5, order 4 wins; an item due at 1.4 beats both.
            if (due < bestDue - kEpsilon ||
                (std::abs(due - bestDue) <= kEpsilon && record.order < bestOrder)) {
                bestDue = due;
                bestOrder = record.order;
                routineId = id;
            }
        }
        size_t callIndex = calls_.size();
        for (size_t i = 0; i < calls_.size(); ++i) {
            const PendingCall& call = calls_[i];
            if (call.due > target + kEpsilon) continue;
            if (call.due < bestDue - kEpsilon ||
                (std::abs(call.due - bestDue) <= kEpsilon && call.order < bestOrder)) {
                bestDue = call.due;
                bestOrder = call.order;
                callIndex = i;
                routineId = 0;
            }
        }
        if (routineId == 0 && callIndex == calls_.size()) break;
        // The clock stops at each due time, so a call due at 1.04 sees 1.04 even if the frame ends
        // at 1.1. It never steps back for an item already overdue.
        now_ = std::max(now_, std::min(bestDue, target));
        if (routineId != 0) {
            RoutineRecord& record = routines_.at(routineId);
            if (record.awaiting) {
                // Later waits count from the moment the outside work was seen done.
                record.awaiting.reset();
                record.cursor = now_;
            }
            Resume(routineId);
        } else {
            // The call leaves the list before it runs, because its action may add or cancel calls
            // and so shift the vector.
            PendingCall call = std::move(calls_[callIndex]);
            calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(callIndex));
            if (call.action) call.action();
        }
    }
    now_ = target;
}

}  // namespace ww
