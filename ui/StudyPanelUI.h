#pragma once

#include <vector>

#include "platform/Component.h"

namespace ww {

class GameController;
class DataController;
class StudySlot;
class Label;
class Picture;
class Node;

// The study list of one stage: its stars in the current mode, its four words, the switch that
// shows or hides the romanization, and the play control that leads into the quiz.
class StudyPanelUI : public Component {
  public:
    GameController* gcInstance = nullptr;
    DataController* dcInstance = nullptr;
    Node* parantTransform = nullptr;
    std::vector<StudySlot*> studySlots;
    Picture* bgImg = nullptr;
    Picture* starImg = nullptr;
    Label* titleText = nullptr;
    bool isFirst = true;
    Node* xIconGO = nullptr;
    Label* romanizationText = nullptr;
    // Where the player is: the section's name and the stage's number, and the play caption.
    Label* sectionText = nullptr;
    Label* stageText = nullptr;
    Label* playText = nullptr;

    void Start() override;
    void Enabled() override;

    void InitSlotUI();
    void SetSlotReference();
    void TogglePhonixOnOff();

  private:
    void SetBG(int newIndex);
    void SetPhonixSwitch();
    void FillSlots();
};

}  // namespace ww
