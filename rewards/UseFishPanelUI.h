#pragma once

#include "platform/Component.h"

namespace ww {

class Label;

// The panel that spends a gold fish to open a locked stage. Only the refusal message is
// built so far; no stage is ever locked in this game, so the panel is not reached in play.
class UseFishPanelUI : public Component {
  public:
    Label* messageText = nullptr;
    void DisplayNotEnoughFish();
};

}  // namespace ww
