/*
 * Fills one word-mode button with a translated word, judges a press on it and lights it when it
 * holds the right answer. A word arrives with its Korean form; the label is split at "|", while
 * the Korean form is kept and later compared with the current answer held by the DataController. A
 * press that wins the question's judgement sets off the sounds, the board, the cat and the answer
 * mark, then stops the timer. SetInitSlotWord has to run before the rest, since it stores the
 * controller pointers they use unchecked.
 */
#include "quiz/InGameSlot.h"

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Utf8.h"
#include "platform/Widgets.h"
#include "quiz/BoardController.h"
#include "quiz/InGameController.h"
#include "quiz/PawletController.h"

namespace ww {

namespace {

// A letter of the Latin alphabets (ASCII and the Latin supplements and extensions, without
// the multiplication and division signs).
bool IsLatinLetter(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

}  // namespace

std::string TwoLineLabel(const std::string& first, const std::string& second) {
    const std::u32string a = utf8::Decode(first);
    const std::u32string b = utf8::Decode(second);
    // "die Wasser" and "melone" meet at r and m, so the first line becomes "die Wasser-". A space
    // at the break, a non-Latin letter or an empty part gives a plain line break.
    const bool insideWord =
        !a.empty() && !b.empty() && IsLatinLetter(a.back()) && IsLatinLetter(b.front());
    return first + (insideWord ? "-\n" : "\n") + second;
}

void InGameSlot::SetInitSlotWord(const std::string& userWord, const std::string& anserWord,
                                 InGameController* igc) {
    // Has to come before LineBreakChecker, which reads the language through gcInstance when there
    // is a label.
    gcInstance = GameController::instance;
    LineBreakChecker(userWord);
    backupAnswer = anserWord;
    inGameController = igc;
    HideText();
    DisableButton();
}

void InGameSlot::SetSlotWord(const std::string& userWord, const std::string& anserWord) {
    LineBreakChecker(userWord);
    backupAnswer = anserWord;
    RemoveHighlight();
}

void InGameSlot::EnableButton() {
    if (choiceButton) choiceButton->interactable = true;
}

void InGameSlot::Highlight() {
    InitHighLight(inGameController->highLightColor, inGameController->highLightSprite);
}
void InGameSlot::RemoveHighlight() {
    InitHighLight(inGameController->nonHighlightColor, inGameController->nonHighLightSprite);
}
void InGameSlot::InitHighLight(Color c, const Sprite& s) {
    Paint(choiceText, c, s);
}

// Compares Korean forms, not the label, so the button lights whether or not it was the one
// pressed.
void InGameSlot::SetHighlight() {
    if (backupAnswer == inGameController->dcInstance->currentAnswerString) Highlight();
}

void InGameSlot::OnSelect() {
    // Pressable is tested first: TakeJudgement uses up the question's one judgement, and a press
    // on a resting button must not spend it.
    if (!Pressable() || !inGameController->TakeJudgement()) return;
    InGameController& quiz = *inGameController;
    quiz.DisableSlotButton();
    if (backupAnswer == quiz.dcInstance->currentAnswerString) {
        quiz.AddAnswerCount();
        gcInstance->PlayCatOSound();
        gcInstance->PlayOSound();
        quiz.boardController->ShowCircle();
        quiz.pawletController->DoCorrectReaction();
        quiz.MarkAnswerSprite(true);
    } else {
        gcInstance->PlayCatXSound();
        gcInstance->PlayXSound();
        quiz.boardController->ShowCross();
        quiz.pawletController->DoWrongReaction();
        quiz.MarkAnswerSprite(false);
    }
    quiz.SetSlotHighlight();
    quiz.StopTimer();
}

// Text without a bar goes wholly to firstStr. Bars after the first are dropped: "a|b|c" gives "a"
// and "bc".
void InGameSlot::LineBreakChecker(const std::string& newString) {
    lineBreak = false;
    firstStr.clear();
    secondStr.clear();
    chars = utf8::Characters(newString);
    for (const std::string& c : chars) {
        if (c == "|") {
            lineBreak = true;
        } else if (lineBreak) {
            secondStr += c;
        } else {
            firstStr += c;
        }
    }
    if (!choiceText) return;
    choiceText->text = lineBreak ? TwoLineLabel(firstStr, secondStr) : firstStr;
    choiceText->language = gcInstance->lang;
}

}  // namespace ww
