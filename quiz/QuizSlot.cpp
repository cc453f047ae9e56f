/*
 * Shows and hides a quiz button's text and rests the button, skipping unset members, and tells
 * whether a press counts.
 */
#include "quiz/QuizSlot.h"

#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/PanelUI.h"

namespace ww {

void QuizSlot::ShowText() {
    if (choiceTextGO) choiceTextGO->SetActive(true);
}
void QuizSlot::HideText() {
    if (choiceTextGO) choiceTextGO->SetActive(false);
}
void QuizSlot::DisableButton() {
    if (choiceButton) choiceButton->interactable = false;
}

bool QuizSlot::Pressable() const {
    // After HideText or DisableButton this is false, as it is while the quiz, button or text is
    // unset.
    return inGameController && choiceButton && choiceButton->interactable && choiceTextGO &&
           choiceTextGO->ActiveSelf();
}

void QuizSlot::Paint(Label* text, Color c, const Sprite& s) {
    if (text) text->color = c;
    if (background) background->sprite = s;
    PanelUI::KeepLegible(node());
}

}  // namespace ww
