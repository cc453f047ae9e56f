#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "platform/Subscription.h"

namespace ww {

class Node;
class Scene;

// Start priorities: lower starts first; equal priorities keep scene order.
namespace start_priority {
inline constexpr int kRecords = -200;
inline constexpr int kHub = -100;
inline constexpr int kDefault = 0;
}  // namespace start_priority

// A piece of behaviour on a node. Life: wake once when the node is first active in the
// hierarchy, enable right after and on every later activation, disable on deactivation (which
// also ends the component's routines), start once before the first frame after waking.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node& node() const { return *node_; }
    Scene& scene() const;
    bool IsActive() const;  // its node is active in the hierarchy

    virtual int StartPriority() const { return start_priority::kDefault; }
    virtual void Wake() {}
    virtual void Enabled() {}
    virtual void Disabled() {}
    virtual void Start() {}
    virtual void Update(float /*deltaSeconds*/) {}
    // True while its Update changes what is shown from frame to frame on its own (an animation
    // playing, a list gliding): the frame loop sleeps only while no component is moving.
    virtual bool IsMoving() const { return false; }

    // What the canvas draws it as. The widgets and figures say so themselves, so that the
    // canvas needs one call per component instead of trying each kind in turn every frame.
    enum class Drawn : unsigned char {
        Nothing,
        Group,
        Trigger,
        Scroll,
        Picture,
        Button,
        Label,
        Slider,
        Figure
    };
    virtual Drawn DrawnAs() const { return Drawn::Nothing; }

    // Timed routines owned by this component.
    void StartRoutine(Routine routine);
    void StopRoutines();
    size_t RoutineCount() const;

    // Delayed calls by name: register once, then schedule by name.
    void RegisterAction(const std::string& name, std::function<void()> action);
    void CallLater(const std::string& name, float delaySeconds);
    void CancelCall(const std::string& name);
    bool IsCallPending(const std::string& name) const;

    // Subscribes to a handler list for as long as this component lives.
    template <class... Args, class F>
    void Listen(HandlerList<Args...>& list, F&& handler) {
        subscriptions_.push_back(list.Subscribe(std::forward<F>(handler)));
    }
    // Keeps a token for as long as this component lives.
    void Keep(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

    bool HasWoken() const { return woken_; }
    bool HasStarted() const { return started_; }

  private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool woken_ = false;
    bool enabled_ = false;
    bool started_ = false;
    std::map<std::string, std::function<void()>> actions_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace ww
