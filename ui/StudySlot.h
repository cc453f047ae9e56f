#pragma once

#include <map>
#include <string>

#include "ui/WordSlot.h"

namespace ww {

class GameController;
class DataController;
class Label;
class Button;
class Picture;
class Node;

// One word of a stage's study list: its picture, the Korean form, the romanization (hidden
// when the player chose so), the word in the player's language and a pronunciation button.
class StudySlot : public WordSlot {
  public:
    DataController* dcInstance = nullptr;
    Node* phonixTextGO = nullptr;

    void SetReference(GameController* gc, DataController* dc);
    void SetSlot(const WordData* newWordData);
    void PlayPhonix();
    void ShowPhonixGO();
    void HidePhonixGO();
};

}  // namespace ww
