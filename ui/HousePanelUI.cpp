/*
 * Runs the skin shop, in which a skin, its cat, its face and its price tag share one index. SetUp
 * loads what is owned from the save, and each Refresh poses the cats silently before later updates
 * go through UpdateCatUI. A tap reaches SelectButton, which wears an owned skin at once or leaves
 * the number in `currentNumber` for UnLockSkin to buy. `currentNumber` is thus the picked skin and
 * can differ from the worn one in `dcInstance` until UpdateUI sets it back.
 */
#include "ui/HousePanelUI.h"

#include "core/GameController.h"
#include "data/DataController.h"
#include "data/SaveSystem.h"
#include "platform/Figure.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "ui/HouseCatController.h"
#include "ui/LobbyCatController.h"
#include "ui/LobbyPanelUI.h"

namespace ww {

void HousePanelUI::SetUp() {
    bgImg = node().GetComponent<Picture>();
    LoadAllSkinDatas();
    if (GetButtonGO) GetButtonGO->SetActive(false);
}

void HousePanelUI::Refresh() {
    isFirstUI = true;
    UpdateUI();
    if (GetButtonGO) GetButtonGO->SetActive(false);
}

void HousePanelUI::LoadAllSkinDatas() {
    if (catSkinDatas.empty()) return;
    // Skin 0 is owned without a record, so the saved keys begin at "Skin1".
    catSkinDatas[0].IsUnlock(true);
    for (size_t n = 1; n < catSkinDatas.size(); ++n) {
        const auto stored = SaveSystem::LoadBool("Skin" + std::to_string(n));
        // A skin with no record stays locked, and a record unlocks it only when its `d09kjig` is
        // true.
        catSkinDatas[n].IsUnlock(stored && stored->d09kjig);
    }
}

// A number outside the list counts as not owned, so a cat or tag beyond `catSkinDatas` is shown as
// locked instead of reading past the end.
bool HousePanelUI::Owned(int skin) const {
    return skin >= 0 && skin < static_cast<int>(catSkinDatas.size()) &&
           catSkinDatas[static_cast<size_t>(skin)].IsUnlock();
}

void HousePanelUI::UpdateUI() {
    // Drops a pick that was never bought, so the panel opens on the worn skin.
    currentNumber = dcInstance->skinNumber;
    SetBG();
    UpdateFishUI();
    Localize(titleText, "HOUSE", "SKIN SHOP");
    if (isFirstUI) {
        InitUpdateCatUI();
    } else {
        UpdateCatUI();
    }
}

void HousePanelUI::UpdateFishUI() {
    if (goldFishText) goldFishText->text = std::to_string(dcInstance->goldFish);
    if (silverFishText) silverFishText->text = std::to_string(dcInstance->silverFish);
}

void HousePanelUI::InitUpdateCatUI() {
    ShowCats(&HouseCatController::InitSelect, &HouseCatController::InitRandomAniamtion);
    isFirstUI = false;
}

void HousePanelUI::UpdateCatUI() {
    ShowCats(&HouseCatController::Select, &HouseCatController::RandomAniamtion);
}

// With skins 0 and 2 owned and `currentNumber` 2, cat 2 gets `worn`, cat 0 gets `owned` and the
// others go inactive.
void HousePanelUI::ShowCats(void (HouseCatController::*worn)(),
                            void (HouseCatController::*owned)()) {
    for (size_t i = 0; i < houseCats.size(); ++i) {
        HouseCatController* cat = houseCats[i];
        const int skin = static_cast<int>(i);
        if (!Owned(skin)) {
            cat->Inactive();
        } else if (skin == currentNumber) {
            (cat->*worn)();
        } else {
            (cat->*owned)();
        }
    }
    ShowPriceTags();
}

void HousePanelUI::ShowPriceTags() {
    for (size_t i = 0; i < priceTags.size(); ++i) {
        if (priceTags[i]) priceTags[i]->SetActive(!Owned(static_cast<int>(i)));
    }
}

void HousePanelUI::ReskinLobbyCats() {
    if (lobbyCatController) lobbyCatController->SkinChange();
    if (lobbyCatController2) lobbyCatController2->SkinChange();
}

void HousePanelUI::SelectButton(int newBtnNum) {
    if (newBtnNum == currentNumber) return;
    if (newBtnNum < 0 || newBtnNum >= static_cast<int>(catSkinDatas.size())) return;
    currentNumber = newBtnNum;
    if (Owned(newBtnNum)) {
        // The sound belongs to a button that is really up, so this test has to come before the
        // button is hidden.
        if (GetButtonGO && GetButtonGO->ActiveSelf()) gcInstance->PlayPopdownSound();
        if (GetButtonGO) GetButtonGO->SetActive(false);
        dcInstance->SetSkinNumber(newBtnNum);
        ReskinLobbyCats();
        // Needs the new `currentNumber`: the cat worn until now still has the state "Select",
        // which lets RandomAniamtion give it an idle.
        UpdateCatUI();
        return;
    }
    gcInstance->PlayPopupSound();
    if (GetButtonGO) GetButtonGO->SetActive(true);
    const size_t n = static_cast<size_t>(newBtnNum);
    if (catFaceIcon && n < catFaceSprites.size())
        catFaceIcon->Skeleton().SetSkin(catFaceSprites[n]);
    if (priceText) priceText->text = std::to_string(catSkinDatas[n].SkinPrice());
}

void HousePanelUI::UnLockSkin() {
    if (currentNumber < 0 || currentNumber >= static_cast<int>(catSkinDatas.size())) return;
    CatSkinData& skin = catSkinDatas[static_cast<size_t>(currentNumber)];
    if (skin.IsUnlock()) {
        // Already owned: nothing to pay; the button should not be up, so put it away.
        if (GetButtonGO) GetButtonGO->SetActive(false);
    } else if (dcInstance->goldFish < skin.SkinPrice()) {
        // A refusal changes no record and leaves the button up; only the count jumps.
        EffectiveGoldFish(1.3f);
        gcInstance->PlayXBigSound();
    } else {
        if (GetButtonGO) GetButtonGO->SetActive(false);
        // The price is taken before the skin is unlocked, saved and worn: 12 gold fish less a
        // price of 10 leave 2. The labels and the lobby cats are refreshed after that because they
        // read the new records.
        dcInstance->SetGoldFish(dcInstance->goldFish - skin.SkinPrice());
        skin.IsUnlock(true);
        SaveSystem::SaveBool("Skin" + std::to_string(currentNumber), true);
        dcInstance->SetSkinNumber(currentNumber);
        UpdateFishUI();
        EffectiveGoldFish(1.8f);
        gcInstance->PlayBuySound();
        ReskinLobbyCats();
        if (lobbyPanelUI) lobbyPanelUI->UpdateFishUI();
    }
    UpdateCatUI();
}

void HousePanelUI::EffectiveGoldFish(float newStartScale) {
    if (!goldFishText) return;
    goldFishText->text = std::to_string(dcInstance->goldFish);
    Node& text = goldFishText->node();
    // The enlarged scale is set at once and the tween brings it back; 1.3 goes with a refusal, 1.8
    // with a purchase.
    text.scale = {newStartScale, newStartScale};
    Tweens::Of(scene()).ScaleBack(text, 0.35f);
}

}  // namespace ww
