#pragma once

#include "ui/WordSlot.h"

namespace ww {

// One numbered word of the whole-section study list: "1. " and the Korean form, the
// romanization (always shown here), the word in the player's language, a pronunciation button.
class AllStudySlotUI : public WordSlot {
  public:
    void SetReference(GameController* gc) { gcInstance = gc; }
    void SetSlot(const WordData* newWordData, int newIndex);
    void PlayPhonix();
};

}  // namespace ww
