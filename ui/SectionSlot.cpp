/*
 * Shows one stage in an entry and, when pressed, makes that stage the current one. SetReference
 * must come first, because without a data controller the filling stops right after the stage is
 * stored.
 */
#include "ui/SectionSlot.h"

#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/UIManager.h"

namespace ww {

void SectionSlot::SetReference(GameController* gc, DataController* dc) {
    gcInstance = gc;
    dcInstance = dc;
}

void SectionSlot::InitSlotFromSectionData(Stage* newStage) {
    stage = newStage;
    if (!stage || !dcInstance) return;
    // Every stage is open in both modes; the flags live in memory only.
    stage->isLock = false;
    stage->isCharLock = false;
    if (slotImage) slotImage->color = Color::White();
    if (lockIcon) lockIcon->SetActive(false);

    const bool wordMode = dcInstance->modIndex == 0;
    const std::vector<Sprite>& plates =
        wordMode ? dcInstance->slotSprites : dcInstance->achievementSlotSprites;
    const StageData* section = dcInstance->currentStageData;
    // A colour number outside the plates of the current mode leaves the picture as it was; so does
    // a grade without a stars picture, below.
    if (slotImage && section && section->colorID >= 0 &&
        section->colorID < static_cast<int>(plates.size())) {
        slotImage->sprite = plates[static_cast<size_t>(section->colorID)];
    }
    // Stage numbers count from 0 in the data, so stage 0 reads "1".
    if (stageNumberText) stageNumberText->text = std::to_string(stage->stageNumber + 1);
    const int grade = stage->Grade(dcInstance->modIndex);
    const auto& stars = dcInstance->starSprites;
    if (starImg && grade >= 0 && grade < static_cast<int>(stars.size())) {
        starImg->sprite = stars[static_cast<size_t>(grade)];
    }
    if (stageButton) stageButton->interactable = true;
}

void SectionSlot::StartStudy() {
    // The study list reads currentStage when it fills itself, so this is set before the panel
    // opens.
    dcInstance->currentStage = stage;
    if (uIManager) uIManager->OpenStudyPanel();
}

}  // namespace ww
