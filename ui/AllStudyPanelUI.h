#pragma once

#include <vector>

#include "ui/ScrollListPanelUI.h"

namespace ww {

class GameController;
class DataController;
class AllStudySlotUI;
class Label;
class Picture;
class Node;

// Every word of the current section, numbered in stage order, in a scroll view that opens at
// its top. It lies over the stage list.
class AllStudyPanelUI : public ScrollListPanelUI {
  public:
    std::vector<AllStudySlotUI*> studySlots;
    std::vector<Node*> slotGo;
    Label* titleText = nullptr;
    Label* subTitleText = nullptr;

    AllStudyPanelUI() { topY = -6460.0f; }

    void InitSlotUI();
    void SetSlotReference();

  protected:
    void SetUp() override;
    void Refresh() override { InitSlotUI(); }

  private:
    void SetSlotGO();
    void FitContent();
};

}  // namespace ww
