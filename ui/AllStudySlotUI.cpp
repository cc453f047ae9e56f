#include "ui/AllStudySlotUI.h"

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace ww {

void AllStudySlotUI::SetSlot(const WordData* newWordData, int newIndex) {
    sb.clear();
    wordData = newWordData;
    if (!wordData) return;
    sb += std::to_string(newIndex + 1);
    sb += ". ";
    sb += wordData->korWord;
    if (kwordText) kwordText->text = sb;
    ShowWord(*wordData);
    // The romanization switch of the study list holds here too.
    if (phonixText) phonixText->node().SetActive(DataController::GetInstance()->isPhonix == 0);
}

void AllStudySlotUI::PlayPhonix() {
    if (!soundClip) return;
    // The button rests first: a sound that ends at once (no device) gives it back inside the call.
    DisableSoundButton();
    gcInstance->PlayPhonixAll(soundClip, 0.8f, this);
}

}  // namespace ww
