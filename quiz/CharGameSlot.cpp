/*
 * Handles one letter button, from receiving its letter to judging a press on it. SetInitSlotChar
 * comes first, as it supplies the two controllers the other methods use; SetSlotChar then changes
 * the letter for later questions. A press is compared with the letter the quiz expects next, and
 * the quiz keeps the progress through the word.
 */
#include "quiz/CharGameSlot.h"

#include "core/GameController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "quiz/BoardController.h"
#include "quiz/InGameController.h"
#include "quiz/PawletController.h"

namespace ww {

void CharGameSlot::SetInitSlotChar(const std::string& anserChar, InGameController* igc) {
    gcInstance = GameController::instance;
    if (charText) charText->text = anserChar;
    backupAnswerChar = anserChar;
    inGameController = igc;
    isPressed = false;
    HideText();
    DisableButton();
}

void CharGameSlot::SetSlotChar(const std::string& anserChar) {
    if (charText) charText->text = anserChar;
    backupAnswerChar = anserChar;
    RemoveHighlight();
    isPressed = false;
}

void CharGameSlot::EnableButton() {
    // A letter already found stays out of play when the quiz enables all the buttons again.
    if (choiceButton && !isPressed) choiceButton->interactable = true;
}

void CharGameSlot::Highlight() {
    InitHighLight(inGameController->highLightColor, inGameController->charHighLightSprite);
}
void CharGameSlot::RemoveHighlight() {
    InitHighLight(inGameController->nonHighlightColor, inGameController->charNonHighLightSprite);
}
void CharGameSlot::InitHighLight(Color c, const Sprite& s) {
    Paint(charText, c, s);
}

void CharGameSlot::SetHighlight() {
    if (backupAnswerChar == inGameController->GetAnswerCharForHighlight()) Highlight();
}

void CharGameSlot::AnimationTrigger() {
    if (animator) animator->SetTrigger("Bubble");
}

void CharGameSlot::OnSelect() {
    if (!Pressable() || isPressed) return;
    InGameController& quiz = *inGameController;
    if (!quiz.IsAnswering()) return;
    const bool right = backupAnswerChar == quiz.GetAnswerChar();
    const bool ends = !right || quiz.IsLastChar();
    // Only a press that ends the question claims the judgement; a right letter inside the word
    // leaves the clock running. If the claim fails, the press is dropped before it changes
    // anything.
    if (ends && !quiz.TakeJudgement()) return;
    // Blocks further presses during the reaction. After a right letter inside the word,
    // ContinueComplete brings the buttons back.
    quiz.DisableCharSlotButton();
    if (right) {
        gcInstance->PlayOSound();
        if (quiz.IsLastChar()) {
            quiz.pawletController->DoCorrectReaction();
            gcInstance->PlayCatOSound();
            quiz.AddAnswerCount();
            quiz.boardController->ShowCircle();
            quiz.StopTimer();
            quiz.MarkAnswerSprite(true);
            quiz.AddCorrectButtons(this);
            quiz.AnimationButtons();
        } else {
            quiz.ContinueComplete();
            quiz.boardController->ShowHighlight();
            quiz.AddLimitTime();
            quiz.AddCorrectButtons(this);
            AnimationTrigger();
            isPressed = true;
        }
        // The index must move before SetHighlight, which compares with the letter just behind it:
        // after the first letter the index is 1 and letter 0 is the one lit.
        quiz.AddAnswerCharIndex();
        SetHighlight();
    } else {
        quiz.WrongLetter();
    }
}

}  // namespace ww
