#pragma once

#include <vector>

#include "ui/PanelUI.h"

namespace ww {

class GameController;
class DataController;
class AllStudySlotUI;
class ScrollView;
class Label;
class Picture;
class Node;

// Every word of the current section, numbered in stage order, in a scroll view that opens at
// its top. It lies over the stage list.
class AllStudyPanelUI : public PanelUI {
  public:
    Node* parantTransform = nullptr;
    Node* contentsRect = nullptr;
    std::vector<AllStudySlotUI*> studySlots;
    std::vector<Node*> slotGo;
    float topY = -6460.0f;
    ScrollView* sr = nullptr;
    Label* titleText = nullptr;
    Label* subTitleText = nullptr;
    // Space kept below the last shown entry, so the list ends where its words end.
    float contentBottomPadding = 40.0f;

    void Wake() override;

    void InitSlotUI();
    void SetSlotReference();
    void ResetScroll();

  protected:
    void SetUp() override;
    void Refresh() override { InitSlotUI(); }

  private:
    void SetSlotGO();
    void EndResetScroll();
    void FitContent();
};

}  // namespace ww
