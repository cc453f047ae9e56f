#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Sprite.h"

namespace ww {

class GameController;
class InGameController;
class Label;
class Button;
class Picture;
class Node;

// What a word button and a letter button of the quiz have in common: the hub and the quiz they
// answer to, a text that shows and hides, a button that rests, and a look of text colour and
// background.
class QuizSlot : public Component {
  public:
    GameController* gcInstance = nullptr;
    InGameController* inGameController = nullptr;
    Node* choiceTextGO = nullptr;
    Button* choiceButton = nullptr;
    Picture* background = nullptr;

    void ShowText();
    void HideText();
    void DisableButton();

  protected:
    // Only a button the player can see and press is judged: a press that reaches a hidden or
    // resting button (a script, a stale event) changes nothing.
    bool Pressable() const;
    void Paint(Label* text, Color c, const Sprite& s);
};

}  // namespace ww
