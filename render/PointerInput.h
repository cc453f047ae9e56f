#pragma once

// What one pointer (the mouse or the first finger) does to the scene, in canvas units: a press
// holds the topmost interactable button under it and a release over the same button clicks
// it; a press elsewhere over a scroll view drags the view, and a press on a button that then
// moves further than a small slop drags the view under it instead of clicking. A mouse that
// moves with no button down hovers: the pressable button under it, if nothing covers it, shows
// its hover look (Button::SetHovered). Touches never hover.

#include <cstdint>

#include "platform/Geometry.h"

namespace ww {
class Button;
class Node;
class Scene;
class ScrollView;
}  // namespace ww

namespace ww::render {

class PointerInput {
  public:
    // How far a press may wander before it stops being a click.
    static constexpr float kClickSlop = 12.0f;
    // How far one notch of a mouse wheel moves a scroll view.
    static constexpr float kWheelStep = 80.0f;

    // `timeMs` is the event's time stamp; drags measure their speed with it.
    void Press(Node& root, Vec2 point, std::uint32_t timeMs);
    void Move(Node& root, Vec2 point, std::uint32_t timeMs);
    void Release(Node& root, Vec2 point, std::uint32_t timeMs);
    // Lets go without clicking (the window lost the pointer).
    void Cancel(Node& root);
    // Positive notches scroll up, towards the top of the list.
    static void Wheel(Node& root, Vec2 point, float notches);
    // A press and release at one point, for scripted taps; true when a button took it.
    static bool Tap(Node& root, Vec2 point);

    // The mouse is at `point` with no button down.
    void Hover(Node& root, Vec2 point);
    // The mouse left the window, or a finger took over: nothing is hovered.
    void EndHover(Node& root);
    // Under a resting mouse the scene may have changed (a panel opened over the button, the
    // button went away): looks again, only when the scene showed or hid something since the
    // last look, so a still screen costs nothing.
    void FollowScene(Scene& scene);
    const Button* HoveredButton() const { return hovered_; }

    bool IsDown() const { return down_; }
    const Button* HeldButton() const { return button_; }
    const ScrollView* DraggedView() const { return dragging_ ? scroll_ : nullptr; }

  private:
    // Forgets a button or view whose node left the scene since the last event.
    void DropVanished(Node& root);
    void StartDrag(Vec2 point);

    bool down_ = false;
    bool dragging_ = false;
    Vec2 pressPoint_{};
    std::uint32_t lastTimeMs_ = 0;
    Button* button_ = nullptr;
    ScrollView* scroll_ = nullptr;
    // The hover: the button shown hovered, where the mouse rests, and the scene's count of
    // changes when it was last looked at.
    void SetHovered(Node& root, Button* button);
    Button* hovered_ = nullptr;
    bool mouseIn_ = false;
    Vec2 mousePoint_{};
    std::uint64_t seenChanges_ = 0;
};

}  // namespace ww::render
