/*
 * Moves a keyboard focus among the pressable buttons of the screen on top and lays a ring around
 * the focused one. HandleKey takes a key, has Sync bring `screen_` and `focused_` up to date with
 * a fresh order, then presses, steps or moves and places the ring. Update places the ring again,
 * so it follows a control that moves or closes without a key. `focused_` is kept between calls and
 * may have dropped out of the order, so it is looked up there before it is used.
 */
#include "ui/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/PanelUI.h"
#include "ui/ReadingDirection.h"
#include "ui/ReadingOrder.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

Vec2 Middle(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

bool Pressable(const Button* button) {
    return button && button->interactable && button->IsActive();
}

// The list a control scrolls in, if any.
ScrollView* ScrollerOf(const Node& node) {
    // The search begins at the parent, so a scroll view on the control's own node does not count;
    // the innermost one around it wins.
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        if (ScrollView* view = n->GetComponent<ScrollView>()) return view;
    }
    return nullptr;
}

}  // namespace

const Node* KeyFocus::Screen() const {
    if (!navigator) return nullptr;
    if (const PanelUI* top = navigator->TopPanel()) return &top->node();
    // The start screen is no panel of its own; it lies over everything while it is shown.
    const Node* start = navigator->startPanel;
    return start && start->ActiveInHierarchy() ? start : nullptr;
}

// A panel supplies its own order, while the start screen's buttons are sorted here. Both pass the
// same filter at the end, so the result holds only buttons that can be pressed now and may be
// empty.
std::vector<Button*> KeyFocus::Order() const {
    std::vector<Button*> order;
    if (!navigator) return order;
    if (const PanelUI* top = navigator->TopPanel()) {
        order = top->FocusOrder();
    } else if (const Node* start = Screen()) {
        order = start->FindAllInChildren<Button>(false);
        SortInReadingOrder(order, false);
    }
    std::erase_if(order, [](const Button* b) { return !Pressable(b); });
    return order;
}

std::vector<Button*> KeyFocus::Sync() {
    std::vector<Button*> order = Order();
    const Node* screen = Screen();
    // A change of screen is seen by the node's address. On the same screen a `focused_` that has
    // closed is kept, so the focus is back on it if it opens again; until then Focused gives
    // nullptr.
    if (screen != screen_) {
        screen_ = screen;
        focused_ = order.empty() ? nullptr : order.front();
    } else if (!focused_ && !order.empty()) {
        // The screen's controls were closed when it came on top (the quiz between questions).
        focused_ = order.front();
    }
    return order;
}

Button* KeyFocus::Focused() {
    const std::vector<Button*> order = Sync();
    // The search compares addresses only, so `focused_` is not read before it is known to be in
    // the order.
    return std::find(order.begin(), order.end(), focused_) != order.end() ? focused_ : nullptr;
}

// `order` must not be empty. A focus that is not in it enters at the first control going forward,
// at the last going back.
void KeyFocus::Step(int by, const std::vector<Button*>& order) {
    const auto at = std::find(order.begin(), order.end(), focused_);
    if (at == order.end()) {
        focused_ = by > 0 ? order.front() : order.back();
        return;
    }
    const long size = static_cast<long>(order.size());
    // Adding the size keeps a step back from the first control from going negative: with 4
    // controls, (0 - 1 + 4) % 4 is 3, and forward from the last, (3 + 1 + 4) % 4 is 0.
    const long index = ((at - order.begin()) + by + size) % size;
    focused_ = order[static_cast<size_t>(index)];
}

void KeyFocus::Move(const std::string& key, const std::vector<Button*>& order) {
    const auto at = std::find(order.begin(), order.end(), focused_);
    const bool rightToLeft = navigator->gcInstance && ReadsRightToLeft(navigator->gcInstance->lang);
    // Where the arrow finds nothing, it goes on in reading order, which runs the other way
    // along a row in a right-to-left language.
    const bool forward = key == "Down" || key == (rightToLeft ? "Left" : "Right");
    // Without a focused control there is no place to measure from, so the arrow only chooses the
    // end at which to enter.
    if (at == order.end()) {
        Step(forward ? 1 : -1, order);
        return;
    }
    const Rect here = focused_->node().WorldRect();
    const Vec2 from = Middle(here);
    const bool sideways = key == "Left" || key == "Right";
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* candidate : order) {
        if (candidate == focused_) continue;
        const Rect there = candidate->node().WorldRect();
        const Vec2 to = Middle(there);
        float along = 0, across = 0;
        if (key == "Right") along = to.x - from.x, across = to.y - from.y;
        if (key == "Left") along = from.x - to.x, across = to.y - from.y;
        if (key == "Down") along = to.y - from.y, across = to.x - from.x;
        if (key == "Up") along = from.y - to.y, across = to.x - from.x;
        // `along` is the distance in the arrow's direction, negative for a control that lies
        // behind; y grows downwards. Less than one unit ahead does not count as ahead.
        if (along < 1.0f) continue;
        // In that direction: beside it (sharing rows or columns), or more ahead than aside.
        const bool overlaps = sideways ? there.y < here.y + here.h && here.y < there.y + there.h
                                       : there.x < here.x + here.w && here.x < there.x + there.w;
        // A control 50 ahead and 80 aside is passed over unless it shares a row or column with the
        // focused one.
        if (!overlaps && along < std::fabs(across)) continue;
        // Straight ahead beats a nearer control off to the side.
        const float score = along + 2.0f * std::fabs(across);
        // A control 100 straight ahead scores 100, one 60 ahead and 30 aside scores 120 and loses.
        // On a tie the earlier one in reading order stays.
        if (score < bestScore) bestScore = score, best = candidate;
    }
    if (best) {
        focused_ = best;
    } else {
        Step(forward ? 1 : -1, order);
    }
}

bool KeyFocus::HandleKey(const std::string& key) {
    const bool move = key == "Tab" || key == "Shift+Tab" || key == "Left" || key == "Right" ||
                      key == "Up" || key == "Down";
    const bool press = key == "Return" || key == "Keypad Enter" || key == "Space";
    if (!move && !press) return false;
    keyboardUsed_ = true;
    const std::vector<Button*> order = Sync();
    // The key still counts as handled when the screen has nothing to press.
    if (order.empty()) return true;
    if (press) {
        if (Button* button = Focused()) button->Press();
        // The press may have changed the screen or closed the button, so PlaceRing asks for the
        // focus anew.
        PlaceRing();
        return true;
    }
    if (key == "Tab" || key == "Shift+Tab") {
        Step(key == "Tab" ? 1 : -1, order);
    } else {
        Move(key, order);
    }
    // Step and Move both leave `focused_` on a member of the order, so it can be read here.
    // Revealing comes first because the ring is placed from the control's rectangle, which
    // scrolling shifts.
    if (ScrollView* view = ScrollerOf(focused_->node())) view->Reveal(focused_->node().WorldRect());
    PlaceRing();
    return true;
}

void KeyFocus::PlaceRing() {
    if (!ring) return;
    Button* focused = keyboardUsed_ ? Focused() : nullptr;
    if (!focused) {
        if (ring->ActiveSelf()) ring->SetActive(false);
        return;
    }
    const Rect r = focused->node().WorldRect();
    const Rect parent = ring->Parent() ? ring->Parent()->WorldRect() : Rect{};
    ring->anchor = {0, 0};
    ring->pivot = {0, 0};
    // World coordinates become relative to the ring's parent. For a control at x 100 and 200 wide,
    // a margin of 12 under a parent at x 0 gives a ring at 88, 224 wide; an inset of 10 makes the
    // inner one 204 wide.
    const Vec2 position{r.x - ringMargin - parent.x, r.y - ringMargin - parent.y};
    const Vec2 size{r.w + 2 * ringMargin, r.h + 2 * ringMargin};
    if (!(ring->position == position)) ring->position = position;
    if (!(ring->size == size)) ring->size = size;
    if (innerRing) {
        innerRing->anchor = {0.5f, 0.5f};
        innerRing->pivot = {0.5f, 0.5f};
        innerRing->position = {};
        const Vec2 innerSize{size.x - 2 * innerInset, size.y - 2 * innerInset};
        if (!(innerRing->size == innerSize)) innerRing->size = innerSize;
    }
    if (!ring->ActiveSelf()) ring->SetActive(true);
}

void KeyFocus::Update(float) {
    // Before the first key nobody needs the focus: a mouse player never sees the ring.
    if (!keyboardUsed_) return;
    PlaceRing();
}

}  // namespace ww
