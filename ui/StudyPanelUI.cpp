#include "ui/StudyPanelUI.h"

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/StudySlot.h"

namespace ww {
namespace {

constexpr Color kLabelOn{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kLabelOff{0.5f, 0.5f, 0.5f, 1.0f};
// The switch's face when romanization is off: a dimmed slate, so the state shows at a glance
// beside the cross even where the label's colour has to yield to contrast.
constexpr Color kFaceOn = Color::White();
constexpr Color kFaceOff{0.58f, 0.6f, 0.66f, 1.0f};

}  // namespace

void StudyPanelUI::SetUp() {
    // Every entry is shown at launch, so this finds all four.
    studySlots = parantTransform->FindAllInChildren<StudySlot>(false);
    bgImg = node().GetComponent<Picture>();
    SetSlotReference();
}

void StudyPanelUI::SetSlotReference() {
    for (StudySlot* slot : studySlots) {
        slot->SetReference(gcInstance, dcInstance);
        slot->phonixTextGO = slot->phonixText ? &slot->phonixText->node() : nullptr;
    }
}

void StudyPanelUI::SetPhonixSwitch() {
    const bool hidden = dcInstance->isPhonix != 0;
    if (xIconGO) xIconGO->SetActive(hidden);
    if (romanizationText) {
        romanizationText->color = hidden ? kLabelOff : kLabelOn;
        // The label lies on the switch's face.
        Node& face = romanizationText->node().Parent() ? *romanizationText->node().Parent()
                                                       : romanizationText->node();
        if (Picture* picture = face.GetComponent<Picture>()) {
            picture->color = hidden ? kFaceOff : kFaceOn;
        }
        KeepLegible(face);
    }
}

void StudyPanelUI::FillSlots() {
    const Stage* stage = dcInstance->currentStage;
    if (!stage) return;
    for (size_t i = 0; i < studySlots.size() && i < stage->words.size(); ++i) {
        studySlots[i]->SetSlot(&stage->words[i]);
    }
}

void StudyPanelUI::InitSlotUI() {
    SetBG();
    const Stage* stage = dcInstance->currentStage;
    if (stage && starImg) {
        const int grade = stage->Grade(dcInstance->modIndex);
        const auto& stars = dcInstance->starSprites;
        if (grade >= 0 && grade < static_cast<int>(stars.size())) {
            starImg->sprite = stars[static_cast<size_t>(grade)];
        }
    }
    SetPhonixSwitch();

    Localize(romanizationText, "Romanization");
    Localize(titleText, "PREVIEW");
    Localize(playText, "PLAY");
    Localize(sectionText, dcInstance->currentStageData ? dcInstance->currentStageData->sectionName
                                                       : dcInstance->currentSectionName);
    if (stage && stageText) {
        Localize(stageText, "STAGE");
        // Appended piece by piece: GCC 12 at -O3 warns falsely on " " + std::to_string.
        stageText->text += ' ';
        stageText->text += std::to_string(stage->stageNumber + 1);
    }

    FillSlots();
}

bool StudyPanelUI::TakeKey(const std::string& key) {
    const int digit = input::DigitOf(key);
    if (digit < 1 || digit > static_cast<int>(studySlots.size())) return false;
    StudySlot* slot = studySlots[static_cast<size_t>(digit - 1)];
    if (slot->node().ActiveInHierarchy()) slot->PlayPhonix();
    return true;
}

void StudyPanelUI::TogglePhonixOnOff() {
    dcInstance->TogglePhonixMode();
    gcInstance->PlayToggleSound();
    SetPhonixSwitch();
    FillSlots();
}

}  // namespace ww
