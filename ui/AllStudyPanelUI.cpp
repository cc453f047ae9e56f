/*
 * Fills a set of existing list entries with the words of the current section. SetUp gathers the
 * entries, with slotGo holding their nodes at the same indices. InitSlotUI then hides them all,
 * binds and shows as many as there are words, fits the content height and moves the list to its
 * start.
 */
#include "ui/AllStudyPanelUI.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "data/SectionText.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/AllStudySlotUI.h"

namespace ww {

void AllStudyPanelUI::SetUp() {
    // Every entry is shown at launch, so this finds all of them.
    studySlots = parantTransform->FindAllInChildren<AllStudySlotUI>(false);
    bgImg = node().GetComponent<Picture>();
    SetSlotGO();
    SetSlotReference();
}

void AllStudyPanelUI::SetSlotGO() {
    slotGo.clear();
    for (AllStudySlotUI* slot : studySlots) slotGo.push_back(&slot->node());
}

void AllStudyPanelUI::SetSlotReference() {
    for (AllStudySlotUI* slot : studySlots) slot->SetReference(gcInstance);
}

void AllStudyPanelUI::InitSlotUI() {
    SetBG();
    Localize(titleText, "PREVIEW");
    // The subtitle names the section: "Animals · SEE ALL".
    Localize(subTitleText, "SEE ALL");
    if (subTitleText && !dcInstance->currentSectionName.empty()) {
        subTitleText->text = Localized(dcInstance->currentSectionName) + " · " + subTitleText->text;
    }

    // Hiding everything first clears entries left over from a longer section.
    for (Node* slot : slotGo) slot->SetActive(false);
    const StageData* section = dcInstance->currentStageData;
    constexpr size_t kPerStage = section_text::kWordsPerStage;
    const size_t words = section ? kPerStage * section->stages.size() : 0;
    // No section means no words, and words beyond the number of entries are not shown, which keeps
    // the indices below in range.
    const size_t shown = std::min(words, studySlots.size());
    for (size_t i = 0; i < shown; ++i) {
        slotGo[i]->SetActive(true);
        studySlots[i]->section = section->sectionName;
        // The slot keeps this pointer, so the section data must outlive its use there.
        studySlots[i]->SetSlot(&section->stages[i / kPerStage].words[i % kPerStage],
                               static_cast<int>(i));
    }
    FitContent();
    if (contentsRect) contentsRect->position = {0.0f, topY};
}

void AllStudyPanelUI::FitContent() {
    // The content ends below its last shown entry, so the list cannot scroll into emptiness.
    if (!contentsRect) return;
    float bottom = 0.0f;
    for (const Node* slot : slotGo) {
        if (!slot->ActiveSelf()) continue;
        // y grows downwards, so the part of the height below the pivot is added: y 100, height 40
        // and pivot 0.5 give 120.
        bottom = std::max(bottom, slot->position.y + (1.0f - slot->pivot.y) * slot->size.y);
    }
    contentsRect->size.y = bottom + contentBottomPadding;
}

}  // namespace ww
