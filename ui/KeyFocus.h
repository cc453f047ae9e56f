#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace ww {

class Button;
class Node;
class UIManager;

// The keyboard's focus: one control of the screen on top, drawn with a ring around it once
// the player uses the keyboard. Tab and Shift+Tab step through the screen's controls in
// reading order, the arrows go to the nearest control in their direction (else to the next
// or previous in reading order), Enter and Space press the focused control. When another
// screen comes on top the focus starts again at its first control.
class KeyFocus : public Component {
  public:
    UIManager* navigator = nullptr;
    // The ring, a node of its own drawn over everything; it follows the focused control.
    Node* ring = nullptr;
    // A second ring inside the first, kept `innerInset` inside it.
    Node* innerRing = nullptr;
    float innerInset = 10.0f;
    float ringMargin = 12.0f;

    // True when the key was one of the focus's own.
    bool HandleKey(const std::string& key);
    // The focused control, or nullptr when the screen has none that can be pressed now.
    Button* Focused();
    void Update(float deltaSeconds) override;

  private:
    std::vector<Button*> Order() const;
    const Node* Screen() const;
    // Follows the screen on top; returns the order of its controls.
    std::vector<Button*> Sync();
    void Move(const std::string& key, const std::vector<Button*>& order);
    void Step(int by, const std::vector<Button*>& order);
    void PlaceRing();

    const Node* screen_ = nullptr;
    Button* focused_ = nullptr;
    bool keyboardUsed_ = false;
};

}  // namespace ww
