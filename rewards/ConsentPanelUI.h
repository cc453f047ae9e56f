#pragma once

#include <functional>

#include "ui/PanelUI.h"

namespace ww {

class Label;

// The consent form of the advertising stand-in, drawn by the game itself: it says that the game
// shows no adverts and collects nothing, and closes when the player has read it. It only appears
// when the settings say that consent is required.
class ConsentPanelUI : public PanelUI {
  public:
    Label* messageText = nullptr;
    Label* closeCaption = nullptr;

    // Puts the panel up; `answered` runs when the player closes it.
    void Present(std::function<void()> answered);
    void Answer();
    bool Back() override;

  protected:
    void SetUp() override;
    void Refresh() override;

  private:
    std::function<void()> answered_;
};

}  // namespace ww
