/*
 * Shows one word of the study list and plays its sound. SetSlot reads the romanization setting
 * each time, so filling the entry again is enough to apply a changed setting.
 */
#include "ui/StudySlot.h"

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace ww {

void StudySlot::SetReference(GameController* gc, DataController* dc) {
    gcInstance = gc;
    dcInstance = dc;
}

void StudySlot::SetSlot(const WordData* newWordData) {
    sb.clear();
    wordData = newWordData;
    if (dcInstance->isPhonix != 0) {
        HidePhonixGO();
    } else {
        ShowPhonixGO();
    }
    // Without a word the romanization is still switched, but the texts keep what they had.
    if (!wordData) return;
    if (dcInstance && dcInstance->currentStageData)
        section = dcInstance->currentStageData->sectionName;
    if (kwordText) kwordText->text = wordData->korWord;
    ShowWord(*wordData);
}

void StudySlot::PlayPhonix() {
    // Leaving here keeps the button enabled, as no sound would come to give it back.
    if (!soundClip) return;
    // The button rests first: a sound that ends at once (no device) gives it back inside the call.
    DisableSoundButton();
    gcInstance->PlayPhonix(soundClip, 1.0f, this);
}

void StudySlot::ShowPhonixGO() {
    if (phonixTextGO) phonixTextGO->SetActive(true);
}

void StudySlot::HidePhonixGO() {
    if (phonixTextGO) phonixTextGO->SetActive(false);
}

}  // namespace ww
