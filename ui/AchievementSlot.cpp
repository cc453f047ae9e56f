#include "ui/AchievementSlot.h"

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace ww {

std::string PercentText(int currentStar, int maxStar) {
    // A section without stages has nothing to win: its share is 0, not a division by zero.
    if (maxStar <= 0) return "0%";
    const float ratio = static_cast<float>(currentStar) / static_cast<float>(maxStar);
    if (ratio == 1.0f) return "100%";
    return std::to_string(static_cast<int>(ratio * 100.0f)) + "%";
}

void AchievementSlot::SetGC(GameController* gc, DataController* dc) {
    panelImg = node().GetComponent<Picture>();
    gcInstance = gc;
    dcInstance = dc;
}

int AchievementSlot::SectionTextResize() const {
    // The largest size; a longer name shrinks to fit its box in any language.
    return 40;
}

void AchievementSlot::InitFromAchievement(const std::string& sectionName, int currentStar,
                                          int maxStar, int newIndex) {
    const std::vector<Sprite>& plates = dcInstance->achievementSlotSprites;
    if (panelImg && !plates.empty()) {
        panelImg->sprite = plates[static_cast<size_t>(newIndex) % plates.size()];
    }
    if (sectionNameText) {
        sectionNameText->text = gcInstance->nameManager->FindNameData(sectionName);
        sectionNameText->fontSize = static_cast<float>(SectionTextResize());
        sectionNameText->language = gcInstance->lang;
    }
    if (slider) {
        slider->minValue = 0.0f;
        slider->maxValue = static_cast<float>(maxStar);
        slider->value = static_cast<float>(currentStar);
    }
    if (percentText) percentText->text = PercentText(currentStar, maxStar);
}

}  // namespace ww
