#include "ui/AchievementPanelUI.h"

#include <string>

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/AchievementSlot.h"

namespace ww {

void AchievementPanelUI::SetUp() {
    bgImg = node().GetComponent<Picture>();
    // Every entry is shown at launch, so this finds all of them in their order.
    achievementSlots = parantTransform->FindAllInChildren<AchievementSlot>(false);
    contentsRect = parantTransform;
    SetReference();
}

void AchievementPanelUI::SetReference() {
    for (AchievementSlot* slot : achievementSlots) slot->SetGC(gcInstance, dcInstance);
}

void AchievementPanelUI::UpdateUI() {
    SetBG();
    Localize(titleText, "ACHIEVEMENT");
    DisplayPercentSlot();
}

void AchievementPanelUI::DisplayPercentSlot() {
    const std::vector<std::string> names = dcInstance->GetAllSectionName();
    if (names.size() != achievementSlots.size()) {
        log::Once("achievements: " + std::to_string(achievementSlots.size()) + " entries for " +
                  std::to_string(names.size()) + " sections");
    }
    for (size_t i = 0; i < achievementSlots.size(); ++i) {
        AchievementSlot* slot = achievementSlots[i];
        // An entry without a section of its own stays hidden rather than showing stale text.
        slot->node().SetActive(i < names.size());
        if (i >= names.size()) continue;
        const std::string& name = names[i];
        slot->InitFromAchievement(name, dcInstance->CountStarForSection(name),
                                  dcInstance->CountAllStarForSection(name), static_cast<int>(i));
    }
    if (contentsRect) contentsRect->position = {0.0f, topY};
}

}  // namespace ww
