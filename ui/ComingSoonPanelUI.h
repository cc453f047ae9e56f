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

  protected:
    void Refresh() override;
};

}  // namespace ww
