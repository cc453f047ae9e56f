/*
 * Sends the quiz screen's keys and text to the mode being played, and colours the clock icon on
 * each refresh. Word-mode digits press an answer button directly; letter-mode input goes to
 * LetterTyping.
 */
#include "quiz/QuizPanelUI.h"

#include "data/DataController.h"
#include "platform/Input.h"
#include "platform/Widgets.h"
#include "quiz/InGameController.h"
#include "quiz/InGameSlot.h"
#include "quiz/LetterTyping.h"

namespace ww {

void QuizPanelUI::Refresh() {
    SetBG();
    if (timeIcon) {
        // A clear fill draws the icon in its own ink.
        timeIcon->sprite.fill = dcInstance->modIndex == 1 ? nightIconInk : Color{0, 0, 0, 0};
        timeIcon->sprite.fillBottom = timeIcon->sprite.fill;
    }
}

bool QuizPanelUI::Back() {
    // The stage is left first, so its routines are stopped before the screen changes.
    if (inGameController) inGameController->LeaveStage();
    if (leaveAction) leaveAction();
    return true;
}

bool QuizPanelUI::TakeKey(const std::string& key) {
    if (!inGameController || !inGameController->IsPlaying()) return false;
    if (inGameController->PlayMode() == 1) return letterTyping && letterTyping->TakeKey(key);
    const int digit = input::DigitOf(key);
    const auto& slots = inGameController->ingameSlots;
    // Bounds the index used below: with four slots, 4 picks index 3 and 5 is refused.
    if (digit < 1 || digit > static_cast<int>(slots.size())) return false;
    // The answers in reading order: 1 and 2 above, 3 and 4 below.
    if (Button* button = slots[static_cast<size_t>(digit - 1)]->choiceButton) button->Press();
    return true;
}

bool QuizPanelUI::TakeText(const std::string& text) {
    // IsPlaying is not tested here because LetterTyping itself refuses text unless a question is
    // open to answers.
    if (!inGameController || inGameController->PlayMode() != 1 || !letterTyping) return false;
    return letterTyping->TakeText(text);
}

}  // namespace ww
