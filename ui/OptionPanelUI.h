#pragma once

#include <vector>

#include "platform/Geometry.h"
#include "platform/Sprite.h"
#include "ui/PanelUI.h"

namespace ww {

class Label;
class Picture;
class Node;

// The options: music and sound effects on or off, and the interface language among nine. Its
// labels are written here in the chosen language rather than looked up, and every language
// choice is written in its own script; the chosen one is marked with arrows and a colour.
class OptionPanelUI : public PanelUI {
  public:
    Label* titleText = nullptr;
    Label* soundText = nullptr;
    Label* languageText = nullptr;
    Picture* bgSlotImage = nullptr;
    Picture* sfxSlotImage = nullptr;
    std::vector<Sprite> slotOnOffImg;  // 0 off, 1 on
    Node* bgXIcon = nullptr;
    Node* sfxXIcon = nullptr;
    Color highLightColor = Color::Hex(0xFFC93C);
    Label* engText = nullptr;
    Label* jpnText = nullptr;
    Label* hinText = nullptr;
    Label* perText = nullptr;
    Label* taiText = nullptr;
    Label* germenText = nullptr;
    Label* spainText = nullptr;
    Label* franceText = nullptr;
    Label* protugalText = nullptr;

    void SetLanguage(int newLanguage);
    void ToggleBG();
    void ToggleSFX();

  protected:
    void SetUp() override;
    void Refresh() override { UpdateUI(); }

  private:
    void ClearLanguageText();
    void UpdateUI();
    void UpdateSoundUI();
    // The nine choices in language-number order (index 0 is language 1).
    std::vector<Label*> LanguageChoices() const;
};

}  // namespace ww
