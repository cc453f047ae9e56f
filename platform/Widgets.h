#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Sprite.h"

namespace ww {

class Node;

// A pressable area over its node's rectangle. A press reaches the topmost active, interactable
// button under the pointer (see FindButtonAt).
class Button : public Component {
  public:
    Drawn DrawnAs() const override { return Drawn::Button; }
    bool interactable = true;
    // How it looks: the node's Picture draws it; these tint it in the two states.
    Color pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.75f};

    // How far the hover look under a mouse has come: 0 at rest, 1 fully raised. The scene's
    // tweens ease it over kHoverSeconds; it is drawn only while the button can be pressed.
    float hover = 0.0f;
    static constexpr float kHoverSeconds = 0.1f;

    void OnPress(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    // Runs the handlers when the button is active and interactable; true when it did.
    bool Press();
    bool IsHeld() const { return held_; }
    void SetHeld(bool held) { held_ = held; }
    // The mouse came over the button (true) or left it (false).
    void SetHovered(bool hovered);
    bool IsHovered() const { return hovered_; }
    // A hidden button comes back at rest.
    void Disabled() override;

  private:
    std::vector<std::function<void()>> handlers_;
    bool held_ = false;
    bool hovered_ = false;
};

enum class TextAlign { Left, Center, Right, Auto };

// A text in its node's box. It is drawn at the largest size between `fontSize` and its
// smallest size at which it fits the box: on one line when it does not wrap, else in at most
// `maxLines` lines (0: as many as the box's height holds).
class Label : public Component {
  public:
    Drawn DrawnAs() const override { return Drawn::Label; }
    static constexpr int kKorean = 10;  // `language` of a Korean word

    std::string text;
    Color color = Color::Black();
    float fontSize = 40.0f;    // the largest size
    float minFontSize = 0.0f;  // 0: a share of fontSize (see SmallestSize)
    int maxLines = 0;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    // The language of the text shown: 1..9 an interface language, kKorean a Korean word. It
    // picks the faces (the CJK forms) and the digits; 0 is a wiring fault (drawn as Korean).
    int language = 0;
    // The text speaks a language of its own whatever the player's (a language's own name);
    // Korean words need no mark.
    bool ownLanguage = false;

    float SmallestSize() const {
        return minFontSize > 0.0f ? std::min(minFontSize, fontSize) : fontSize * 0.55f;
    }
};

class Picture : public Component {
  public:
    Drawn DrawnAs() const override { return Drawn::Picture; }
    Sprite sprite;
    Color color = Color::White();  // tint
    bool preserveAspect = true;
    bool hitTarget = true;
};

// Multiplies the alpha of everything below its node.
class Group : public Component {
  public:
    Drawn DrawnAs() const override { return Drawn::Group; }
    float alpha = 1.0f;
    bool interactable = true;  // false blocks presses below
};

// Lays its node's active children out in a row, left to right, centred vertically between the
// top and bottom padding. With `centerChildren` the whole row, paddings included, is centred in
// the node's width; otherwise it starts at the left edge. `mirrored` lays the same row out
// right to left, as its mirror image (a right-to-left interface).
class RowLayout : public Component {
  public:
    bool mirrored = false;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float spacing = 0.0f;
    bool centerChildren = false;
    void Arrange();
    void Update(float) override { Arrange(); }
};

// A colour gradient over 0..1.
struct Gradient {
    struct Stop {
        float at;
        Color color;
    };
    std::vector<Stop> stops;
    Color Evaluate(float t) const;
};

class Slider : public Component {
  public:
    Drawn DrawnAs() const override { return Drawn::Slider; }
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    Color backColor = Color::Hex(0xDDDDDD);
    Gradient fill{{{0.0f, Color::Hex(0xFF6B6B)}, {1.0f, Color::Hex(0x6BCB77)}}};
    bool gradientByValue = true;  // the fill colour follows the normalised value

    float NormalizedValue() const;
    void SetNormalizedValue(float t);
};

// A vertical scroll view: `content` moves inside the node's rectangle. Drags move it; a
// released drag keeps moving and slows down while inertia is on.
class ScrollView : public Component {
  public:
    Drawn DrawnAs() const override { return Drawn::Scroll; }
    Node* content = nullptr;
    bool inertia = true;
    float restTop = 0.0f;             // the content's position.y when the list shows its top
    float decelerationRate = 0.135f;  // velocity kept per second

    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 position);
    void BeginDrag(Vec2 pointer);
    void Drag(Vec2 pointer, float deltaSeconds);
    void EndDrag();
    bool IsDragging() const { return dragging_; }
    float Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0.0f; }
    // Moves the content the least that brings `worldRect` (a rectangle of the content, in
    // canvas units) inside the view, for keyboard focus.
    void Reveal(const Rect& worldRect);
    void Update(float deltaSeconds) override;
    bool IsMoving() const override;
    // A hidden list stops where it is: no coasting on while hidden or after it is shown again.
    void Disabled() override;

  private:
    void Clamp();
    bool dragging_ = false;
    Vec2 lastPointer_{};
    float velocity_ = 0.0f;
};

// A named one-shot animation of a widget, such as the "Bubble" pop of a button: a quick
// scale up and settle over `duration`.
class Trigger : public Component {
  public:
    Drawn DrawnAs() const override { return Drawn::Trigger; }
    float duration = 0.35f;
    void SetTrigger(const std::string& name);
    const std::string& Current() const { return current_; }
    float Progress() const { return duration > 0 ? elapsed_ / duration : 1.0f; }
    bool IsPlaying() const { return !current_.empty() && elapsed_ < duration; }
    void Update(float deltaSeconds) override;
    bool IsMoving() const override { return IsPlaying(); }
    void Disabled() override;
    // The scale the trigger applies now (1 when idle).
    float ScaleNow() const;

  private:
    std::string current_;
    float elapsed_ = 0.0f;
};

// The topmost active, interactable button under `point` (canvas units), in drawing order:
// later siblings and deeper nodes lie on top. Hidden nodes and faded-out groups (alpha 0 or
// not interactable) block nothing and receive nothing.
Button* FindButtonAt(Node& root, Vec2 point);
// The topmost scroll view under the point, for drags.
ScrollView* FindScrollViewAt(Node& root, Vec2 point);

}  // namespace ww
