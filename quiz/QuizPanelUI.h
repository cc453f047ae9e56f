#pragma once

#include <functional>

#include "platform/Geometry.h"
#include "ui/PanelUI.h"

namespace ww {

class InGameController;
class LetterTyping;

// The quiz screen. The quiz itself runs on the hub's start-game event; the screen adds what
// Escape does here (leave the stage where it stands, storing nothing for it) and its keys:
// 1 to 4 choose the answers of the word mode, and the letter mode is spelled by typing.
class QuizPanelUI : public PanelUI {
  public:
    InGameController* inGameController = nullptr;
    // Where the player goes after leaving (the navigator's way back to the study list).
    std::function<void()> leaveAction;
    LetterTyping* letterTyping = nullptr;
    // The clock beside the time bar: in its own ink by day, in `nightIconInk` on the letter
    // mode's night sky, where the dark ink would all but vanish.
    Picture* timeIcon = nullptr;
    Color nightIconInk = Color::White();

    bool Back() override;
    bool TakeKey(const std::string& key) override;
    bool TakeText(const std::string& text) override;

  protected:
    void Refresh() override;
};

}  // namespace ww
