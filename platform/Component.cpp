/*
 * Hands a component's routines and delayed calls to its scene's Time(), with the component as
 * their owner, and keeps the actions that can be scheduled by name.
 */
#include "platform/Component.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace ww {

Scene& Component::scene() const {
    // Needs a node that is already in a scene; neither pointer is checked.
    return *node_->GetScene();
}

bool Component::IsActive() const {
    return node_ && node_->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    scene().Time().Start(this, std::move(routine));
}

void Component::StopRoutines() {
    scene().Time().StopAll(this);
}

size_t Component::RoutineCount() const {
    return node_->GetScene()->Time().CountFor(this);
}

void Component::RegisterAction(const std::string& name, std::function<void()> action) {
    // Registering a name again replaces its action.
    actions_[name] = std::move(action);
}

void Component::CallLater(const std::string& name, float delaySeconds) {
    auto it = actions_.find(name);
    if (it == actions_.end()) {
        log::Once("no delayed action named \"" + name + "\" on " + node_->Path());
        return;
    }
    // The action is looked up when scheduling, so it must be registered before this call.
    scene().Time().Call(this, name, it->second, delaySeconds);
}

void Component::CancelCall(const std::string& name) {
    scene().Time().CancelCalls(this, name);
}

bool Component::IsCallPending(const std::string& name) const {
    return node_->GetScene()->Time().HasCall(this, name);
}

}  // namespace ww
