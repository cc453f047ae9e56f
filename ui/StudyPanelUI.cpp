#include "ui/StudyPanelUI.h"

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/StudySlot.h"

namespace ww {
namespace {

constexpr Color kLabelOn{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kLabelOff{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

void StudyPanelUI::Start() {
    // Every entry is shown at launch, so this finds all four.
    studySlots = parantTransform ? parantTransform->FindAllInChildren<StudySlot>(false)
                                 : std::vector<StudySlot*>{};
    gcInstance = GameController::instance;
    dcInstance = DataController::GetInstance();
    bgImg = node().GetComponent<Picture>();
    SetSlotReference();
    isFirst = false;
    node().SetActive(false);
}

void StudyPanelUI::Enabled() {
    if (isFirst) return;
    InitSlotUI();
}

void StudyPanelUI::SetSlotReference() {
    for (StudySlot* slot : studySlots) {
        slot->SetReference(gcInstance, dcInstance);
        slot->phonixTextGO = slot->phonixText ? &slot->phonixText->node() : nullptr;
    }
}

void StudyPanelUI::SetBG(int newIndex) {
    if (!bgImg || !dcInstance) return;
    const auto& backgrounds = dcInstance->backgroundSprites;
    if (newIndex >= 0 && newIndex < static_cast<int>(backgrounds.size())) {
        bgImg->sprite = backgrounds[static_cast<size_t>(newIndex)];
    }
}

void StudyPanelUI::SetPhonixSwitch() {
    const bool hidden = dcInstance && dcInstance->isPhonix != 0;
    if (xIconGO) xIconGO->SetActive(hidden);
    if (romanizationText) romanizationText->color = hidden ? kLabelOff : kLabelOn;
}

void StudyPanelUI::FillSlots() {
    const Stage* stage = dcInstance ? dcInstance->currentStage : nullptr;
    if (!stage) return;
    for (size_t i = 0; i < studySlots.size() && i < stage->words.size(); ++i) {
        studySlots[i]->SetSlot(&stage->words[i]);
    }
}

void StudyPanelUI::InitSlotUI() {
    if (!dcInstance) return;
    SetBG(dcInstance->modIndex);
    const Stage* stage = dcInstance->currentStage;
    if (stage && starImg) {
        const int grade = dcInstance->modIndex == 0 ? stage->stageGrade : stage->charStageGrade;
        const auto& stars = dcInstance->starSprites;
        if (grade >= 0 && grade < static_cast<int>(stars.size())) {
            starImg->sprite = stars[static_cast<size_t>(grade)];
        }
    }
    SetPhonixSwitch();

    const int lang = gcInstance ? gcInstance->lang : 1;
    const NameManager* names = gcInstance ? gcInstance->nameManager : nullptr;
    auto localized = [names](const std::string& key) {
        return names ? names->FindNameData(key) : key;
    };
    auto show = [lang](Label* label, const std::string& text) {
        if (!label) return;
        label->text = text;
        label->language = lang;
    };
    show(romanizationText, localized("Romanization"));
    show(titleText, localized("PREVIEW"));
    show(playText, localized("PLAY"));
    show(sectionText,
         localized(dcInstance->currentStageData ? dcInstance->currentStageData->sectionName
                                                : dcInstance->currentSectionName));
    if (stage) show(stageText, localized("STAGE") + " " + std::to_string(stage->stageNumber + 1));

    FillSlots();
}

void StudyPanelUI::TogglePhonixOnOff() {
    if (dcInstance) dcInstance->TogglePhonixMode();
    if (gcInstance) gcInstance->PlayToggleSound();
    SetPhonixSwitch();
    FillSlots();
}

}  // namespace ww
