#pragma once

#include "ui/PanelUI.h"

namespace ww {

class MiniGameController;
class Label;

// The listening game's screen: its background and captions follow the mode and the language;
// Escape leaves it. The game itself is the MiniGameController on the same panel.
class MiniGamePanelUI : public PanelUI {
  public:
    MiniGameController* miniGameController = nullptr;
    Label* titleText = nullptr;
    Label* startCaption = nullptr;
    Label* retryCaption = nullptr;
    Label* homeCaption = nullptr;

  protected:
    void Refresh() override;
};

}  // namespace ww
