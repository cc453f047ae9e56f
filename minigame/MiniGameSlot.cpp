/*
 * Carries one picture button through a question: it is given a picture, its word and the expected
 * answer, then shown and made pressable, and judges itself when tapped. A slot is right when its
 * own word equals the answer, so no slot number is compared. SetInitSlotWord has to come before
 * the rest, because highlighting and taps reach the game through the controller it stores.
 */
#include "minigame/MiniGameSlot.h"

#include "core/GameController.h"
#include "minigame/MiniGameController.h"
#include "minigame/StudioController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace ww {

void MiniGameSlot::SetInitSlotWord(const Sprite& newSprite, const std::string& newAnswer,
                                   MiniGameController* controller, const std::string& newWord) {
    gcInstance = GameController::instance;
    if (choiceImg) choiceImg->sprite = newSprite;
    backupAnswer = newAnswer;
    miniGameController = controller;
    // Has to follow the controller's assignment: without a controller DeHighLight does nothing and
    // the background keeps its old frame.
    DeHighLight();
    myWord = newWord;
    HideImage();
    DisableButton();
}

// Changes the contents alone; whether the picture is shown and the button pressable stays as it
// was.
void MiniGameSlot::SetSlotWord(const Sprite& newSprite, const std::string& newAnswer,
                               const std::string& newWord) {
    if (choiceImg) choiceImg->sprite = newSprite;
    backupAnswer = newAnswer;
    myWord = newWord;
    DeHighLight();
}

void MiniGameSlot::ShowImage() {
    if (choiceImgGO) choiceImgGO->SetActive(true);
}

void MiniGameSlot::HideImage() {
    if (choiceImgGO) choiceImgGO->SetActive(false);
}

void MiniGameSlot::EnableButton() {
    if (choiceButton) choiceButton->interactable = true;
}

void MiniGameSlot::DisableButton() {
    if (choiceButton) choiceButton->interactable = false;
}

void MiniGameSlot::ShowSlotUI() {
    ShowImage();
    EnableButton();
}

// Leaves the button's own state alone; OnSelect refuses a tap while the picture is hidden.
void MiniGameSlot::HideSlot() {
    HideImage();
}

// Judges the slot, not the tap: with the answer "cat", the slot holding "cat" gets the highlight
// frame and one holding "dog" the normal frame, whichever was pressed.
void MiniGameSlot::HighLight() {
    if (!background || !miniGameController) return;
    background->sprite = myWord == backupAnswer ? miniGameController->highlightFrame
                                                : miniGameController->nomalFrame;
}

void MiniGameSlot::DeHighLight() {
    if (background && miniGameController) background->sprite = miniGameController->nomalFrame;
}

void MiniGameSlot::OnSelect() {
    MiniGameController* game = miniGameController;
    // A picture that is not shown cannot be chosen, nor one of an answered question.
    if (!game || !choiceButton || !choiceButton->interactable ||
        !(choiceImgGO && choiceImgGO->ActiveSelf())) {
        return;
    }
    game->DisableSlotButton();
    if (myWord == backupAnswer) {
        gcInstance->PlayCatOSound();
        gcInstance->PlayOSound();
        game->studioController->O();
        game->markerController->O();
        game->oCount += 1;
    } else {
        gcInstance->PlayCatXSound();
        gcInstance->PlayXSound();
        game->studioController->X();
        game->markerController->X();
        game->SubtractLife();
    }
    game->StopTimer();
    game->SetSlotHighlight();
}

}  // namespace ww
