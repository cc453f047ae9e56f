#pragma once

#include <string>

#include "quiz/QuizSlot.h"

namespace ww {

class Trigger;

// One letter button of the letter mode: a letter of the answer or a distractor. Pressed right
// it lights up and stays down for the rest of the question.
class CharGameSlot : public QuizSlot {
  public:
    std::string backupAnswerChar;
    Label* charText = nullptr;
    Trigger* animator = nullptr;
    bool isPressed = false;

    void SetInitSlotChar(const std::string& anserChar, InGameController* igc);
    void SetSlotChar(const std::string& anserChar);
    void EnableButton();
    void Highlight();
    void RemoveHighlight();
    void InitHighLight(Color c, const Sprite& s);
    void SetHighlight();
    void AnimationTrigger();
    void OnSelect();
};

}  // namespace ww
