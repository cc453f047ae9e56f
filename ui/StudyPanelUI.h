#pragma once

#include <vector>

#include "ui/PanelUI.h"

namespace ww {

class GameController;
class DataController;
class StudySlot;
class Label;
class Picture;
class Node;

// The study list of one stage: its stars in the current mode, its four words, the switch that
// shows or hides the romanization, and the play control that leads into the quiz.
class StudyPanelUI : public PanelUI {
  public:
    Node* parantTransform = nullptr;
    std::vector<StudySlot*> studySlots;
    Picture* starImg = nullptr;
    Label* titleText = nullptr;
    Node* xIconGO = nullptr;
    Label* romanizationText = nullptr;
    // Where the player is: the section's name and the stage's number, and the play caption.
    Label* sectionText = nullptr;
    Label* stageText = nullptr;
    Label* playText = nullptr;

    void InitSlotUI();
    void SetSlotReference();
    void TogglePhonixOnOff();

  protected:
    void SetUp() override;
    void Refresh() override { InitSlotUI(); }

  private:
    void SetPhonixSwitch();
    void FillSlots();
};

}  // namespace ww
