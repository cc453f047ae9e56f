#pragma once

#include <string>
#include <vector>

#include "data/CatalogueAssets.h"
#include "ui/PanelUI.h"

namespace ww {

class LobbyPanelUI;
class LobbyCatController;
class HouseCatController;
class FigureDisplay;
class Label;
class Node;

// The cat house: a shop of cat skins paid with gold fish. Each skin has a cat of its own here;
// tapping an owned cat wears its skin, tapping one not yet owned offers it on the buy button.
// The worn skin is the records' skin number, which every cat of the game puts on.
class HousePanelUI : public PanelUI {
  public:
    LobbyPanelUI* lobbyPanelUI = nullptr;
    std::vector<CatSkinData> catSkinDatas;  // index = skin number
    Node* GetButtonGO = nullptr;
    LobbyCatController* lobbyCatController = nullptr;
    LobbyCatController* lobbyCatController2 = nullptr;
    std::vector<HouseCatController*> houseCats;  // index = skin number
    // The face on the buy button is the cat's face figure in the picked skin's colours.
    FigureDisplay* catFaceIcon = nullptr;
    std::vector<std::string> catFaceSprites;  // the face figure's skin, index = skin number
    Label* titleText = nullptr;
    Label* goldFishText = nullptr;
    Label* silverFishText = nullptr;
    // The picked skin's price on the buy button, and a price tag on each cat not yet owned.
    Label* priceText = nullptr;
    std::vector<Node*> priceTags;  // index = skin number
    bool isFirstUI = true;
    int currentNumber = 0;

    void UpdateUI();
    void UpdateFishUI();
    void LoadAllSkinDatas();
    void EffectiveGoldFish(float newStartScale);
    void SelectButton(int newBtnNum);
    void UnLockSkin();

  protected:
    void SetUp() override;
    void Refresh() override;

  private:
    void InitUpdateCatUI();
    void UpdateCatUI();
    void ShowPriceTags();
    // Every cat as it stands: not owned, worn (`worn`), or owned and idle (`owned`).
    void ShowCats(void (HouseCatController::*worn)(), void (HouseCatController::*owned)());
    bool Owned(int skin) const;
    void ReskinLobbyCats();
};

}  // namespace ww
