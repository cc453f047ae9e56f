/*
 * Fills a fixed set of stage entries from the current section and lays out the ones in use. SetUp
 * collects the entries and hands them the controllers, which has to happen before InitSlotUI fills
 * them. InitSlotUI then goes from the section's name to its stage data, gives one stage to each
 * entry in order, hides the rest and passes the number shown to ArrangeEntries.
 */
#include "ui/SectionPanelUI.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/SectionSlot.h"
#include "ui/StageTiles.h"

namespace ww {

namespace {

// A box from its top-left corner in the parent, placed by its centre as the scene places it.
void PlaceBox(Node& node, const Rect& r) {
    node.anchor = {0.0f, 0.0f};
    node.pivot = {0.5f, 0.5f};
    // A box at x 10, y 20 that is 100 wide and 50 high gets the position (60, 45).
    node.position = {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
    node.size = {r.w, r.h};
}

}  // namespace

void SectionPanelUI::SetUp() {
    // Every entry is shown at launch, so this finds all of them.
    sectionSlots = parantTransform->FindAllInChildren<SectionSlot>(false);
    SetSlotReference();
    Listen(gcInstance->onUseTicketChanged, [this] {
        // InitSlotUI places the entries counting from the left, so it runs between these two
        // steps, and legibility is settled last, on the final texts and colours.
        Unmirror();
        InitSlotUI();
        FollowReadingDirection();
        KeepLegible(node());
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
    // This must come before the entries are filled: each one reads its plate colour from
    // currentStageData.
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
            // The entry keeps this pointer, so the section's stages must not be moved or resized
            // while it is in use.
            slot->InitSlotFromSectionData(&section->stages[i]);
            --remaining;
            ++shown;
        } else {
            slot->node().SetActive(false);
        }
    }
    // With 5 stages and 8 entries this is 5; with more stages than entries it is the number of
    // entries, so the grid fits what is visible.
    ArrangeEntries(shown);
}

void SectionPanelUI::ArrangeEntries(size_t shown) {
    const std::vector<StageTile> tiles = LayOutStageTiles(shown, parantTransform->size);
    for (size_t i = 0; i < tiles.size() && i < sectionSlots.size(); ++i) {
        const StageTile& t = tiles[i];
        SectionSlot& slot = *sectionSlots[i];
        PlaceBox(slot.node(), t.tile);
        if (slot.starImg) PlaceBox(slot.starImg->node(), t.stars);
        if (slot.lockIcon) PlaceBox(*slot.lockIcon, t.lock);
        if (slot.stageNumberText && slot.stageNumberText->node().Parent()) {
            PlaceBox(*slot.stageNumberText->node().Parent(), t.number);
            // The number fills its circle; its digits stand in the middle of their box.
            const float side = t.number.w;
            // For a side of 100 the box starts at (1, 8.5) and measures 98 by 83, so its centre is
            // (50, 50), the circle's own, and the font size is 53.
            PlaceBox(slot.stageNumberText->node(),
                     {side * 0.01f, side * 0.085f, side * 0.98f, side * 0.83f});
            slot.stageNumberText->fontSize = 0.53f * side;
        }
    }
}

}  // namespace ww
