#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "ui/PanelUI.h"

namespace ww {

class GameController;
class DataController;
class SectionSlot;
class Label;
class Picture;
class Group;
class Button;
class Node;

// The stage list of one section, over the lobby: the section's name, the fish counts, one
// entry per stage with its stars in the current mode, and the way to the whole-section list.
class SectionPanelUI : public PanelUI {
  public:
    Node* parantTransform = nullptr;
    std::vector<SectionSlot*> sectionSlots;
    Label* titleText = nullptr;
    Label* silverFishText = nullptr;
    Label* goldFishText = nullptr;
    Group* cg = nullptr;
    Picture* studyButtonImg = nullptr;
    Button* studyButton = nullptr;
    // The caption of the whole-section button.
    Label* studyButtonText = nullptr;

    void InitSlotUI();
    void SetSlotReference();

  protected:
    void SetUp() override;
    void Refresh() override { InitSlotUI(); }

  private:
    void SetSection(const std::string& newSectionName);
    // Sizes and places the shown entries for their number (see StageTiles).
    void ArrangeEntries(size_t shown);
};

}  // namespace ww
