#pragma once

#include <functional>

#include "ui/PanelUI.h"

namespace ww {

class InGameController;

// The quiz screen. The quiz itself runs on the hub's start-game event; the screen adds what
// Escape does here: leave the stage where it stands, storing nothing for it.
class QuizPanelUI : public PanelUI {
  public:
    InGameController* inGameController = nullptr;
    // Where the player goes after leaving (the navigator's way back to the study list).
    std::function<void()> leaveAction;

    bool Back() override;

  protected:
    void Refresh() override { SetBG(); }
};

}  // namespace ww
