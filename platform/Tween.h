#pragma once

#include <functional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Scene.h"

namespace ww {

class Node;
class Group;
class Button;

// Value tweens run once a frame: scale of a node, alpha of a group. A new tween of the same
// property of the same target replaces the running one; a finished tween sets its end value
// exactly.
class Tweens : public SceneSystem {
  public:
    static Tweens& Of(Scene& scene) { return scene.System<Tweens>(); }

    // Scale from the value at the start (after `delay`) to `to` over `duration` seconds. With
    // `yoyoForever` it then goes back and forth without end.
    void ScaleTo(Node& node, Vec2 to, float duration, float delay = 0.0f, bool yoyoForever = false);
    void ScaleBack(Node& node, float duration) { ScaleTo(node, {1.0f, 1.0f}, duration); }
    // Linear alpha fade; `onComplete` runs once when the alpha arrives.
    void FadeTo(Group& group, float to, float duration, std::function<void()> onComplete = {});

    // Eases a button's hover look (Button::hover) towards `to`.
    void HoverTo(Button& button, float to, float duration);

    void KillScale(const Node& node);
    void KillFade(const Group& group);
    void KillHover(const Button& button);
    bool IsScaling(const Node& node) const;
    bool IsFading(const Group& group) const;
    bool IsHovering(const Button& button) const;

    void Update(float deltaSeconds) override;
    // An endless scale on a node nobody sees (the start screen's pulsing title, once the
    // start screen is gone) changes nothing on screen: it does not keep the frame loop awake.
    // Every other tween ends by itself, and counts until it has.
    bool IsMoving() const override;

  private:
    struct ScaleTween {
        Node* node;
        Vec2 from;
        Vec2 to;
        float duration;
        float delay;
        bool yoyo;
        bool started = false;
        float elapsed = 0.0f;
    };
    struct FadeTween {
        Group* group;
        float from;
        float to;
        float duration;
        std::function<void()> onComplete;
        float elapsed = 0.0f;
    };
    struct HoverTween {
        Button* button;
        float from;
        float to;
        float duration;
        float elapsed = 0.0f;
    };
    std::vector<ScaleTween> scales_;
    std::vector<FadeTween> fades_;
    std::vector<HoverTween> hovers_;
};

}  // namespace ww
