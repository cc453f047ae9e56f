/*
 * Turns pointer events into button holds, clicks, scroll drags and hover looks. Press picks the
 * button and scroll view under the point, Move may turn a held button into a drag, and Release
 * clicks or ends the drag. The chosen components are kept as raw pointers between events, so they
 * are looked up in the tree again before they are touched.
 */
#include "render/PointerInput.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace ww::render {

namespace {

// Compares addresses without following `component`, so it can be asked about one already
// destroyed.
bool InTree(const Node& root, const Component* component) {
    bool found = false;
    root.Visit(true, [&](const Node& node) {
        for (const auto& owned : node.Components()) {
            if (owned.get() == component) found = true;
        }
        return !found;
    });
    return found;
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void PointerInput::SetHovered(Node& root, Button* button) {
    // A button hidden and shown again has come back at rest: it is hovered anew.
    if (button == hovered_ && (button == nullptr || button->IsHovered())) return;
    if (hovered_ != nullptr && hovered_ != button && InTree(root, hovered_)) {
        hovered_->SetHovered(false);
    }
    hovered_ = button;
    if (hovered_ != nullptr) hovered_->SetHovered(true);
}

void PointerInput::Hover(Node& root, Vec2 point) {
    mouseIn_ = true;
    mousePoint_ = point;
    if (Scene* scene = root.GetScene()) seenChanges_ = scene->ShownChanges();
    if (down_) return;
    SetHovered(root, FindButtonAt(root, point));
}

void PointerInput::EndHover(Node& root) {
    mouseIn_ = false;
    SetHovered(root, nullptr);
}

void PointerInput::FollowScene(Scene& scene) {
    if (!mouseIn_ || down_ || scene.ShownChanges() == seenChanges_) return;
    Hover(scene.Root(), mousePoint_);
}

// Clearing `dragging_` together with `scroll_` keeps the rule Move relies on: while dragging,
// there is a view.
void PointerInput::DropVanished(Node& root) {
    if (button_ != nullptr && !InTree(root, button_)) button_ = nullptr;
    if (scroll_ != nullptr && !InTree(root, scroll_)) {
        scroll_ = nullptr;
        dragging_ = false;
    }
}

// Begins at the press point, not the current one, so the distance covered within the slop still
// scrolls: pressed at y 100 and now at 115, the view is dragged by 15.
void PointerInput::StartDrag(Vec2 point) {
    if (scroll_ == nullptr) return;
    dragging_ = true;
    scroll_->BeginDrag(pressPoint_);
    scroll_->Drag(point, 0.0f);
}

void PointerInput::Press(Node& root, Vec2 point, std::uint32_t timeMs) {
    if (down_) Cancel(root);
    down_ = true;
    dragging_ = false;
    pressPoint_ = point;
    lastTimeMs_ = timeMs;
    button_ = FindButtonAt(root, point);
    scroll_ = FindScrollViewAt(root, point);
    if (button_ != nullptr) {
        button_->SetHeld(true);
    } else {
        SetHovered(root, nullptr);
        StartDrag(point);
    }
}

void PointerInput::Move(Node& root, Vec2 point, std::uint32_t timeMs) {
    if (!down_) return;
    DropVanished(root);
    // The unsigned difference survives the time stamp wrapping round, but a stamp older than the
    // last would give a huge duration.
    const float seconds = static_cast<float>(timeMs - lastTimeMs_) / 1000.0f;
    lastTimeMs_ = timeMs;
    // Measured from the press, not the last move: an offset of (8, 8) is about 11.3 and still a
    // click, (9, 9) is about 12.7 and drags.
    if (button_ != nullptr && Distance(point, pressPoint_) > kClickSlop) {
        button_->SetHeld(false);
        button_ = nullptr;
        // What moves under a dragging pointer is not hovered.
        SetHovered(root, nullptr);
        StartDrag(point);
        return;
    }
    if (dragging_) scroll_->Drag(point, seconds);
}

void PointerInput::Release(Node& root, Vec2 point, std::uint32_t timeMs) {
    if (!down_) return;
    // The final movement counts first, so a release beyond the slop drags instead of clicking, and
    // vanished components are dropped before use.
    Move(root, point, timeMs);
    if (button_ != nullptr) {
        Button* pressed = button_;
        // Forgotten before Press runs, which may change the scene; a button still held here also
        // means no drag is under way, so `scroll_` is not followed afterwards.
        button_ = nullptr;
        pressed->SetHeld(false);
        if (FindButtonAt(root, point) == pressed) pressed->Press();
    }
    if (dragging_ && scroll_ != nullptr) scroll_->EndDrag();
    dragging_ = false;
    scroll_ = nullptr;
    down_ = false;
}

void PointerInput::Cancel(Node& root) {
    DropVanished(root);
    if (button_ != nullptr) button_->SetHeld(false);
    if (dragging_ && scroll_ != nullptr) scroll_->EndDrag();
    button_ = nullptr;
    scroll_ = nullptr;
    dragging_ = false;
    down_ = false;
}

void PointerInput::Wheel(Node& root, Vec2 point, float notches) {
    ScrollView* view = FindScrollViewAt(root, point);
    if (view == nullptr || notches == 0.0f || view->IsDragging()) return;
    // A drag of no duration moves the content with the view's own limits and leaves no speed.
    view->StopMovement();
    view->BeginDrag(point);
    view->Drag(Vec2{point.x, point.y + notches * kWheelStep}, 0.0f);
    view->EndDrag();
}

bool PointerInput::Tap(Node& root, Vec2 point) {
    Button* button = FindButtonAt(root, point);
    return button != nullptr && button->Press();
}

}  // namespace ww::render
