#pragma once

#include <string>
#include <vector>

#include "platform/Sprite.h"
#include "ui/PanelUI.h"

namespace ww {

class GameController;
class DataController;
class Label;
class Picture;
class Button;
class Node;

// The lobby: the fish counts, the section buttons in pages of nine with one page button per
// page, the switch between the word mode and the letter mode, and the promotion reward button
// while it is offered. Its look (background, page panel, button plates) follows the mode.
class LobbyPanelUI : public PanelUI {
  public:
    Label* silverFishText = nullptr;
    Label* goldFishText = nullptr;
    Picture* panelImage = nullptr;
    Picture* modIconImg = nullptr;
    std::vector<Button*> pageButtons;
    std::vector<Sprite> normalPanels;
    std::vector<Sprite> nightPanels;
    std::vector<Sprite> modIconSprites;
    Node* textParentTransform = nullptr;
    std::vector<Label*> sectionNameTexts;
    std::vector<Picture*> buttonPanels;
    std::vector<Node*> maxStarImageGO;
    std::vector<std::string> sectionName;
    bool hasSectionName = false;
    bool firstBubble = true;
    std::vector<Node*> buttonGO;
    int maxButtonCnt = 9;
    int panelNumber = 0;
    Node* getPromoGO = nullptr;

    // Texts of the lobby's own controls, refreshed with the section names. `english` is shown
    // for English when it differs from the key; every other language looks the key up.
    struct Caption {
        Label* label = nullptr;
        std::string key;
        std::string english;
    };
    std::vector<Caption> captions;
    // The name of the current mode beside its icon ("WORDS" or "LETTERS").
    Label* modNameText = nullptr;

    void UpdateUI();
    void UpdateFishUI();
    void TogglePage(int panelNum);
    void ToggleMode();
    void EffectiveGoldFish(float newStartScale);
    void GetPromotionReward();
    // Page Up and Page Down turn the pages, a number key opens the page of that number.
    bool TakeKey(const std::string& key) override;

  protected:
    void SetUp() override;
    void Refresh() override { UpdateUI(); }

  private:
    void SetPanel();
    void DisplayButtonPanel();
    void ButtonControll(int buttonNum);
    void DisplaySectionButton();
    void EnableSectionButton(int newstartIndex);
    void SectionButtonTraslation();
    void SetModIcon();
    void CaptionTranslation();
};

}  // namespace ww
