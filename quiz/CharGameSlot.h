#pragma once

#include <string>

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
class Trigger;

// One letter button of the letter mode: a letter of the answer or a distractor. Pressed right
// it lights up and stays down for the rest of the question.
class CharGameSlot : public Component {
  public:
    GameController* gcInstance = nullptr;
    InGameController* inGameController = nullptr;
    std::string backupAnswerChar;
    Label* charText = nullptr;
    Node* choiceTextGO = nullptr;
    Button* choiceButton = nullptr;
    Picture* background = nullptr;
    Trigger* animator = nullptr;
    bool isPressed = false;

    void SetInitSlotChar(const std::string& anserChar, InGameController* igc);
    void SetSlotChar(const std::string& anserChar);
    void ShowText();
    void HideText();
    void EnableButton();
    void DisableButton();
    void Highlight();
    void RemoveHighlight();
    void InitHighLight(Color c, const Sprite& s);
    void SetHighlight();
    void AnimationTrigger();
    void OnSelect();
};

}  // namespace ww
