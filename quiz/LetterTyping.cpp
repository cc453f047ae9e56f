/*
 * Turns typed keys and text into presses of the letter buttons. Latin letters pass through
 * composer_, Hangul text skips it, and both end as syllables in the finished_ queue. PressFinished
 * empties that queue in typing order, one button press per syllable, and stops while no button is
 * open. Update tries the queue again later, and drops it together with the half-composed syllable
 * once the question no longer takes answers.
 */
#include "quiz/LetterTyping.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Hangul.h"
#include "platform/Utf8.h"
#include "platform/Widgets.h"
#include "quiz/CharGameSlot.h"
#include "quiz/InGameController.h"

namespace ww {
namespace {

// Besides whole syllables this accepts single jamo, from the compatibility block (0x3131 to
// 0x318E) and the conjoining block (0x1100 to 0x11FF).
bool IsHangul(char32_t c) {
    return hangul::IsSyllable(c) || (c >= 0x3131 && c <= 0x318E) ||
           (c >= 0x1100 && c <= 0x11FF);
}

// The isPressed test passes over a used button, so when two buttons show the same syllable its
// second occurrence goes to the other one.
bool IsOpen(const CharGameSlot& slot) {
    return slot.choiceButton && slot.choiceButton->interactable && !slot.isPressed &&
           slot.choiceTextGO && slot.choiceTextGO->ActiveSelf();
}

}  // namespace

bool LetterTyping::Open() const {
    return inGameController && inGameController->PlayMode() == 1 && inGameController->IsAnswering();
}

bool LetterTyping::TakeKey(const std::string& key) {
    if (!Open()) return false;
    // Reported as used even with nothing to take back. It reaches only the syllable being
    // composed, not those already queued.
    if (key == "Backspace") {
        composer_.Backspace();
        ShowComposing();
        return true;
    }
    if (key == "Space" || key == "Return" || key == "Keypad Enter") {
        // With nothing composed the key is the focus's: it presses the focused letter.
        if (!composer_.IsComposing()) return false;
        Finish(composer_.Commit());
        ShowComposing();
        return true;
    }
    return false;
}

bool LetterTyping::TakeText(const std::string& text) {
    if (!Open()) return false;
    bool used = false;
    for (const std::string& piece : utf8::Characters(text)) {
        const char32_t c = utf8::DecodeAt(piece, 0).codePoint;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // One key can finish a syllable begun earlier: after r, k, s the composer holds 간, and
            // a further k moves ㄴ on, finishing 가 and leaving 나 in composition.
            for (const std::string& syllable : composer_.Key(static_cast<char>(c))) {
                Finish(syllable);
            }
            used = true;
        } else if (IsHangul(c)) {
            // An input method's syllable: whatever the keys were composing ends first.
            if (composer_.IsComposing()) Finish(composer_.Commit());
            Finish(piece);
            used = true;
        }
        // A press made by Finish can end the question; the rest of the text then belongs to no
        // question and is dropped.
        if (!Open()) break;
    }
    // Needed even when no syllable was finished: the one still being composed may now equal the
    // word's last, which is checked at the end of PressFinished.
    PressFinished();
    ShowComposing();
    return used;
}

void LetterTyping::Finish(const std::string& syllable) {
    // An empty syllable would otherwise be looked for among the buttons as if it had been typed.
    if (syllable.empty()) return;
    finished_.push_back(syllable);
    PressFinished();
}

void LetterTyping::PressFinished() {
    InGameController& quiz = *inGameController;
    while (!finished_.empty()) {
        if (!Open()) {
            finished_.clear();
            break;
        }
        const auto& slots = quiz.charGameSlots;
        if (std::none_of(slots.begin(), slots.end(),
                         [](const CharGameSlot* s) { return IsOpen(*s); })) {
            return;  // the pause after a right letter: the buttons open again shortly
        }
        // A copy, not a reference: pop_front destroys the element, and the search below still
        // reads it.
        const std::string syllable = finished_.front();
        finished_.pop_front();
        const auto slot = std::find_if(slots.begin(), slots.end(), [&](const CharGameSlot* s) {
            return IsOpen(*s) && s->backupAnswerChar == syllable;
        });
        if (slot != slots.end()) {
            (*slot)->choiceButton->Press();
        } else {
            quiz.TypeUnknownLetter();
        }
    }
    // The word's last syllable counts as soon as it is composed.
    if (Open() && quiz.IsLastChar() && composer_.IsComposing() &&
        composer_.Composing() == quiz.GetAnswerChar()) {
        // Cleared before Finish, which calls PressFinished again; with the syllable still in the
        // composer the same test would hold there and queue it twice.
        composer_.Clear();
        Finish(quiz.GetAnswerChar());
    }
}

void LetterTyping::ShowComposing() {
    const std::string now = Open() ? composer_.Composing() : std::string();
    if (composingText && composingText->text != now) composingText->text = now;
    if (composingGO && composingGO->ActiveSelf() != !now.empty())
        composingGO->SetActive(!now.empty());
}

void LetterTyping::Update(float) {
    if (!Open()) {
        // A question that ends forgets what was being typed for it.
        if (composer_.IsComposing()) composer_.Clear();
        finished_.clear();
    } else if (!finished_.empty()) {
        PressFinished();
    }
    ShowComposing();
}

}  // namespace ww
