#pragma once

#include <vector>

#include "ui/PanelUI.h"

namespace ww {

class AchievementSlot;
class ScrollView;
class Label;
class Node;

// The achievements: every section of the catalogue with the share of its stars won in both
// modes together, in a scroll view that opens at its top.
class AchievementPanelUI : public PanelUI {
  public:
    std::vector<AchievementSlot*> achievementSlots;
    Node* parantTransform = nullptr;
    Node* contentsRect = nullptr;
    ScrollView* sr = nullptr;
    float topY = 0.0f;
    Label* titleText = nullptr;
    // Space kept below the last entry, so the list ends where its entries end.
    float contentBottomPadding = 40.0f;

    void Wake() override;

    void UpdateUI();
    void ResetScroll();

  protected:
    void SetUp() override;
    void Refresh() override { UpdateUI(); }

  private:
    void SetReference();
    void DisplayPercentSlot();
    void EndResetScroll();
};

}  // namespace ww
