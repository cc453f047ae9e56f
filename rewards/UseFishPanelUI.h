#pragma once

#include "ui/PanelUI.h"

namespace ww {

class Label;
class Button;

// The small panel that spends a gold fish to open the next stage. It opens over the results
// screen or the stage list; its unlock button asks the records to unlock, which refuses without
// a gold fish, and when there is no locked stage to open.
class UseFishPanelUI : public PanelUI {
  public:
    Label* descText = nullptr;
    Button* unlockButton = nullptr;

    void UpdateUI();
    void DisplayNotEnoughFish();
    void DisplayNothingToOpen();

  protected:
    void Refresh() override { UpdateUI(); }
};

}  // namespace ww
