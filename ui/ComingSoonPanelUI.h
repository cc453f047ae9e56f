#pragma once

#include <string>

#include "ui/PanelUI.h"

namespace ww {

class Label;

// A screen still to come: it says so in the player's language, with its title (the English text
// for language 1) and a close control.
class ComingSoonPanelUI : public PanelUI {
  public:
    std::string titleKey;
    std::string englishTitle;
    Label* title = nullptr;
    Label* closeCaption = nullptr;
    Label* soonText = nullptr;  // says plainly that the screen is still to come

  protected:
    void Refresh() override;
};

}  // namespace ww
