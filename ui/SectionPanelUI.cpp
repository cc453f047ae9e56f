#include "ui/SectionPanelUI.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/SectionSlot.h"

namespace ww {

void SectionPanelUI::SetUp() {
    // Every entry is shown at launch, so this finds all of them.
    sectionSlots = parantTransform->FindAllInChildren<SectionSlot>(false);
    SetSlotReference();
    for (const SectionSlot* slot : sectionSlots) entryPlaces_.push_back(slot->node().position);
    listPlace_ = parantTransform->position;
    Listen(gcInstance->onUseTicketChanged, [this] {
        Unmirror();
        InitSlotUI();
        FollowReadingDirection();
    });
}

void SectionPanelUI::SetSlotReference() {
    for (SectionSlot* slot : sectionSlots) slot->SetReference(gcInstance, dcInstance);
}

void SectionPanelUI::SetSection(const std::string& newSectionName) {
    dcInstance->currentStageData = dcInstance->GetStageData(newSectionName);
}

void SectionPanelUI::InitSlotUI() {
    SetBG();
    const std::string name = dcInstance->currentSectionName;
    SetSection(name);
    Localize(titleText, name);
    if (silverFishText) silverFishText->text = std::to_string(dcInstance->silverFish);
    if (goldFishText) goldFishText->text = std::to_string(dcInstance->goldFish);
    Localize(studyButtonText, "SEE ALL");

    if (studyButtonImg) studyButtonImg->color = Color::White();
    if (cg) cg->alpha = 1.0f;
    if (studyButton) studyButton->interactable = true;

    StageData* section = dcInstance->currentStageData;
    if (!section) return;
    size_t remaining = section->stages.size();
    size_t shown = 0;
    for (size_t i = 0; i < sectionSlots.size(); ++i) {
        SectionSlot* slot = sectionSlots[i];
        if (remaining > 0) {
            slot->node().SetActive(true);
            slot->InitSlotFromSectionData(&section->stages[i]);
            --remaining;
            ++shown;
        } else {
            slot->node().SetActive(false);
        }
    }
    ArrangeEntries(shown);
}

void SectionPanelUI::ArrangeEntries(size_t shown) {
    if (shown == 0 || entryPlaces_.size() != sectionSlots.size()) return;
    float top = 0.0f;
    float bottom = 0.0f;
    for (size_t i = 0; i < shown; ++i) {
        Node& entry = sectionSlots[i]->node();
        entry.position = entryPlaces_[i];
        const float half = entry.size.y / 2;
        top = i == 0 ? entry.position.y - half : std::min(top, entry.position.y - half);
        bottom = std::max(bottom, entry.position.y + half);
    }
    // Two to a row: an odd count leaves the last entry alone, so it goes to the middle.
    if (shown % 2 == 1) sectionSlots[shown - 1]->node().position.x = parantTransform->size.x / 2;
    const float spare = std::max(0.0f, parantTransform->size.y - (bottom - top));
    parantTransform->position = {listPlace_.x, listPlace_.y + spare / 2 - top};
}

}  // namespace ww
