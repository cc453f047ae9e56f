#pragma once

#include <vector>

#include "ui/ScrollListPanelUI.h"

namespace ww {

class AchievementSlot;
class Label;

// The achievements: every section of the catalogue with the share of its stars won in both
// modes together, in a scroll view that opens at its top.
class AchievementPanelUI : public ScrollListPanelUI {
  public:
    std::vector<AchievementSlot*> achievementSlots;
    Label* titleText = nullptr;

    void UpdateUI();

  protected:
    void SetUp() override;
    void Refresh() override { UpdateUI(); }

  private:
    void SetReference();
    void DisplayPercentSlot();
};

}  // namespace ww
