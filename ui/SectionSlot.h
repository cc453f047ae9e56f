#pragma once

#include "data/StageData.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace ww {

class GameController;
class DataController;
class UIManager;
class Label;
class Button;
class Picture;
class Node;

// One stage entry of a section's stage list: the stage's number, its stars in the current
// mode and a plate in the section's colour. Pressing it opens the stage's study list.
class SectionSlot : public Component {
  public:
    GameController* gcInstance = nullptr;
    DataController* dcInstance = nullptr;
    Stage* stage = nullptr;
    Label* stageNumberText = nullptr;
    Button* stageButton = nullptr;
    UIManager* uIManager = nullptr;
    Picture* starImg = nullptr;
    Picture* slotImage = nullptr;
    Sprite slotLockSprite;
    Node* lockIcon = nullptr;

    void SetReference(GameController* gc, DataController* dc);
    void InitSlotFromSectionData(Stage* newStage);
    void StartStudy();
};

}  // namespace ww
