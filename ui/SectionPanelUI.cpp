#include "ui/SectionPanelUI.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/SectionSlot.h"

namespace ww {

void SectionPanelUI::Start() {
    // Every entry is shown at launch, so this finds all of them.
    sectionSlots = parantTransform ? parantTransform->FindAllInChildren<SectionSlot>(false)
                                   : std::vector<SectionSlot*>{};
    gcInstance = GameController::instance;
    dcInstance = DataController::GetInstance();
    SetSlotReference();
    for (const SectionSlot* slot : sectionSlots) entryPlaces_.push_back(slot->node().position);
    if (parantTransform) listPlace_ = parantTransform->position;
    if (gcInstance) Listen(gcInstance->onUseTicketChanged, [this] { InitSlotUI(); });
    isFirst = false;
    node().SetActive(false);
}

void SectionPanelUI::Enabled() {
    if (isFirst) return;
    InitSlotUI();
}

void SectionPanelUI::SetSlotReference() {
    for (SectionSlot* slot : sectionSlots) slot->SetReference(gcInstance, dcInstance);
}

void SectionPanelUI::SetBG() {
    if (!bgImg || !dcInstance) return;
    const auto& backgrounds = dcInstance->backgroundSprites;
    const int mode = dcInstance->modIndex;
    if (mode >= 0 && mode < static_cast<int>(backgrounds.size())) {
        bgImg->sprite = backgrounds[static_cast<size_t>(mode)];
    }
}

void SectionPanelUI::SetSection(const std::string& newSectionName) {
    if (dcInstance) dcInstance->currentStageData = dcInstance->GetStageData(newSectionName);
}

void SectionPanelUI::InitSlotUI() {
    if (!dcInstance) return;
    SetBG();
    const std::string name = dcInstance->currentSectionName;
    SetSection(name);
    const int lang = gcInstance ? gcInstance->lang : 1;
    NameManager* names = gcInstance ? gcInstance->nameManager : nullptr;
    if (titleText) {
        titleText->text = names ? names->FindNameData(name) : name;
        titleText->language = lang;
    }
    if (silverFishText) silverFishText->text = std::to_string(dcInstance->silverFish);
    if (goldFishText) goldFishText->text = std::to_string(dcInstance->goldFish);
    if (studyButtonText) {
        studyButtonText->text = names ? names->FindNameData("SEE ALL") : "SEE ALL";
        studyButtonText->language = lang;
    }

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
    if (!parantTransform || shown == 0 || entryPlaces_.size() != sectionSlots.size()) return;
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
