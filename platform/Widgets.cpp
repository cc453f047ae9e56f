/*
 * Holds the working side of the widgets: presses and hover, row layout, gradient and slider
 * arithmetic, scrolling, the pop animation and the hit test. The scroll view keeps its state in
 * velocity_ and the content's position: drags feed both, Update glides on what the last drag left,
 * and Clamp holds the position in bounds. Layout positions and hit tests both work from the node
 * tree, where y grows downwards. Hiding a widget resets its motion, so nothing goes on moving
 * unseen.
 */
#include "platform/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace ww {

bool Button::Press() {
    if (!interactable || !IsActive()) return false;
    const auto handlers = handlers_;  // a handler may add listeners
    for (const auto& handler : handlers) handler();
    return true;
}

// The early return matters when the same state is reported again: the tween under way is not
// restarted. Without a scene there are no tweens to ask, so the look jumps straight to its end
// value.
void Button::SetHovered(bool hovered) {
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    const float to = hovered ? 1.0f : 0.0f;
    if (node().GetScene() == nullptr) {
        hover = to;
        return;
    }
    Tweens::Of(scene()).HoverTo(*this, to, kHoverSeconds);
}

// Clearing hovered_ lets the next SetHovered(true) count as a change. The tween has to be killed
// too, or it would go on raising hover after this reset.
void Button::Disabled() {
    hovered_ = false;
    hover = 0.0f;
    if (node().GetScene() != nullptr) Tweens::Of(scene()).KillHover(*this);
}

// Works in two passes, because the whole width must be known before a centred row can place its
// first child. Inactive children take neither width nor spacing.
void RowLayout::Arrange() {
    float content = paddingLeft + paddingRight;
    size_t shown = 0;
    for (const auto& child : node().Children()) {
        if (!child->ActiveSelf()) continue;
        // Spacing goes between children only: paddings of 10 and 10, three children 50 wide and a
        // spacing of 5 make 20 + 150 + 10 = 180.
        content += (child->size * child->scale).x + (shown > 0 ? spacing : 0.0f);
        ++shown;
    }
    const float middle = (paddingTop - paddingBottom) / 2.0f;
    // In a node 300 wide that row of 180 starts at 10 + 60 = 70 when centred. A row wider than the
    // node gets a negative offset and sticks out on both sides.
    float x = paddingLeft + (centerChildren ? (node().size.x - content) / 2.0f : 0.0f);
    for (const auto& child : node().Children()) {
        if (!child->ActiveSelf()) continue;
        const Vec2 scaled = child->size * child->scale;
        // The mirror image measures from the right edge: x = 70 and a width of 50 in a node of 300
        // give a left edge of 180.
        const float left = mirrored ? node().size.x - x - scaled.x : x;
        child->anchor = {0.0f, 0.5f};
        // A position places the pivot, not the left edge, so the pivot's share of the scaled width
        // is added.
        child->position = {left + child->pivot.x * scaled.x, middle};
        x += scaled.x + spacing;
    }
}

// Expects the stops in ascending order of `at`. Outside them the nearest end colour holds. With
// stops at 0, 0.5 and 1, t = 0.6 lies between the last two with u = 0.2. Two stops at the same
// place make a hard edge.
Color Gradient::Evaluate(float t) const {
    if (stops.empty()) return Color::White();
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= stops.front().at) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const Stop& a = stops[i - 1];
            const Stop& b = stops[i];
            const float u = b.at > a.at ? (t - a.at) / (b.at - a.at) : 1.0f;
            return {
                a.color.r + (b.color.r - a.color.r) * u, a.color.g + (b.color.g - a.color.g) * u,
                a.color.b + (b.color.b - a.color.b) * u, a.color.a + (b.color.a - a.color.a) * u};
        }
    }
    return stops.back().color;
}

float Slider::NormalizedValue() const {
    // An empty or reversed range reads as 0, which also keeps the division below away from zero.
    if (maxValue <= minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    value = minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue);
}

Vec2 ScrollView::ContentPosition() const {
    return content ? content->position : Vec2{};
}

// Takes the position as given, without clamping it to the scroll range.
void ScrollView::SetContentPosition(Vec2 position) {
    if (!content) return;
    content->position = position;
}

void ScrollView::Reveal(const Rect& worldRect) {
    if (!content) return;
    const Rect view = node().WorldRect();
    const float scaleY = node().WorldScale().y;
    // Written as a negation so that NaN is turned away along with zero and negative scales, before
    // the division below.
    if (!(scaleY > 0.0f)) return;
    float shift = 0.0f;  // canvas units, positive moves the content down
    if (worldRect.y < view.y) {
        shift = view.y - worldRect.y;
    } else if (worldRect.y + worldRect.h > view.y + view.h) {
        // Both shifts are negative here and the smaller move wins. In a view from 100 to 500, a
        // rectangle from 450 to 550 moves by -50. One from 150 to 750 would need -250 to show its
        // bottom, but stops at -50, where its top meets the view's top.
        shift = std::max(view.y + view.h - (worldRect.y + worldRect.h), view.y - worldRect.y);
    }
    if (shift == 0.0f) return;
    // A glide still running would carry the revealed rectangle away again.
    velocity_ = 0.0f;
    content->position.y += shift / scaleY;
    Clamp();
}

void ScrollView::BeginDrag(Vec2 pointer) {
    dragging_ = true;
    lastPointer_ = pointer;
    velocity_ = 0.0f;
}

void ScrollView::Drag(Vec2 pointer, float deltaSeconds) {
    if (!dragging_ || !content) return;
    const float dy = pointer.y - lastPointer_.y;
    lastPointer_ = pointer;
    content->position.y += dy;
    // Averages the new speed with the old one, so a single jerky frame does not decide the glide.
    // From rest, a steady 500 units a second gives 250, then 375. A frame of zero length leaves
    // the velocity alone.
    if (deltaSeconds > 0.0f) velocity_ = 0.5f * velocity_ + 0.5f * (dy / deltaSeconds);
    Clamp();
}

void ScrollView::EndDrag() {
    dragging_ = false;
}

void ScrollView::Clamp() {
    if (!content) return;
    // Content hangs from the top of the view (anchor and pivot at the top); it may move up
    // until its bottom reaches the view's bottom.
    const float overflow = std::max(0.0f, content->size.y - node().size.y);
    // With 1000 units of content in a view of 400 and restTop 0, y stays between -600 and 0.
    // Content shorter than the view has no overflow and is pinned to restTop.
    const float top = restTop;
    content->position.y = std::clamp(content->position.y, top - overflow, top);
}

void ScrollView::Update(float deltaSeconds) {
    if (dragging_ || !content) return;
    if (!inertia) {
        velocity_ = 0.0f;
        return;
    }
    if (std::abs(velocity_) < 1.0f) {
        velocity_ = 0.0f;
        return;
    }
    content->position.y += velocity_ * deltaSeconds;
    // The power of the elapsed time makes the slowing independent of the frame rate: at 0.135 a
    // speed of 1000 is 135 after one second, however many frames that took.
    velocity_ *= std::pow(decelerationRate, deltaSeconds);
    const float before = content->position.y;
    Clamp();
    // A position changed by Clamp means that the glide ran into an end, so it stops there.
    if (content->position.y != before) velocity_ = 0.0f;
}

bool ScrollView::IsMoving() const {
    // Update stops a glide below 1 unit a second.
    return content != nullptr && !dragging_ && inertia && std::abs(velocity_) >= 1.0f;
}

void ScrollView::Disabled() {
    dragging_ = false;
    velocity_ = 0.0f;
}

// Setting the same name again restarts the animation from its beginning. An empty name leaves the
// widget idle.
void Trigger::SetTrigger(const std::string& name) {
    current_ = name;
    elapsed_ = 0.0f;
}

void Trigger::Update(float deltaSeconds) {
    if (!current_.empty()) elapsed_ = std::min(duration, elapsed_ + deltaSeconds);
}

void Trigger::Disabled() {
    // A hidden widget comes back in its resting look.
    elapsed_ = duration;
}

float Trigger::ScaleNow() const {
    if (!IsPlaying()) return 1.0f;
    const float t = Progress();
    // Pop to 1.15 in the first third, settle back with a small overshoot.
    if (t < 0.33f) return 1.0f + 0.15f * (t / 0.33f);
    // u runs from 0 to 1 over the rest of the time. The scale starts at 1.15, passes 1 at u = 1/3,
    // dips to about 0.95 at u = 2/3 and ends at 1.
    const float u = (t - 0.33f) / 0.67f;
    return 1.0f + 0.15f * std::cos(u * 3.14159f * 1.5f) * (1.0f - u);
}

namespace {

struct HitState {
    Vec2 point;
    Button* button = nullptr;
    ScrollView* scroll = nullptr;
};

// Walks in drawing order; the last hit wins, so later and deeper nodes lie on top. A hit on
// a picture inside a button counts for that button, as a press on its icon or text should.
Button* Usable(Button* button, bool pressable) {
    return button && pressable && button->interactable ? button : nullptr;
}

// `pressable` and `enclosing` are passed by value, so what a node sets holds for its subtree and
// does not leak to its siblings.
void Walk(Node& node, HitState& state, bool pressable, Button* enclosing) {
    if (!node.ActiveSelf()) return;
    if (const Group* group = node.GetComponent<Group>()) {
        if (group->alpha <= 0.0f) return;
        // The subtree is still walked: its buttons yield no press but cover what lies beneath, and
        // its scroll views can still be found.
        if (!group->interactable) pressable = false;
    }
    if (Button* own = node.GetComponent<Button>()) enclosing = own;
    if (node.WorldRect().Contains(state.point)) {
        const Picture* picture = node.GetComponent<Picture>();
        if (node.GetComponent<Button>()) {
            // A button that cannot be pressed still covers what lies beneath it.
            state.button = Usable(enclosing, pressable);
        } else if (picture && picture->hitTarget && picture->color.a > 0.0f) {
            // A visible picture outside any button stores null here, so a panel hides the buttons
            // drawn before it.
            state.button = Usable(enclosing, pressable);
        }
        if (ScrollView* scroll = node.GetComponent<ScrollView>()) state.scroll = scroll;
    }
    // Children are visited even when the point misses this node, as they may reach beyond its
    // rectangle.
    for (const auto& child : node.Children()) Walk(*child, state, pressable, enclosing);
}

}  // namespace

Button* FindButtonAt(Node& root, Vec2 point) {
    HitState state{point};
    Walk(root, state, true, nullptr);
    return state.button;
}

ScrollView* FindScrollViewAt(Node& root, Vec2 point) {
    HitState state{point};
    Walk(root, state, true, nullptr);
    return state.scroll;
}

}  // namespace ww
