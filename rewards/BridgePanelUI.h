#pragma once

#include <vector>

#include "platform/Sprite.h"
#include "ui/PanelUI.h"

namespace ww {

class RewardManager;
class LobbyPanelUI;
class LobbyCatController;
class Node;
class Button;
class Picture;
class RowLayout;

// The results screen between two stages: the grade as stars, the count of right answers, the
// one-time reward of a perfect stage, the results cat's reaction, and the way on (next stage
// while the section has one, replay, home, and after every third stage a free silver-fish
// button). Everything is recomputed from the records at every showing.
class BridgePanelUI : public PanelUI {
  public:
    RewardManager* rewardManager = nullptr;
    LobbyPanelUI* lobbyPanelUI = nullptr;
    LobbyCatController* resultCat = nullptr;
    Node* silverFishAdsBtnGO = nullptr;
    Button* silverFishAdsBtn = nullptr;
    Picture* resultTitleImg = nullptr;
    Picture* resultCountImg = nullptr;
    Picture* starImg = nullptr;
    Sprite zeroStarSprite;
    std::vector<Sprite> countSprites;         // by right answers, 0 to 8
    std::vector<Sprite> persianCountSprites;  // the same in Persian digits
    std::vector<Sprite> resultSprites;        // by language number - 1
    Node* NextButton = nullptr;
    RowLayout* horizontalLayoutGroup = nullptr;

    void ShowResult();
    void SetButtonLayout(int plr, int ptb, int s);

    // Escape on the results screen goes home, like the home button.
    bool Back() override;

  protected:
    void SetUp() override;
    void Refresh() override { ShowResult(); }
};

}  // namespace ww
