#include "rewards/RewardManager.h"

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Advertising.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "rewards/BridgePanelUI.h"
#include "rewards/InfoPanelUI.h"
#include "rewards/SilverFishController.h"

namespace ww {

void RewardManager::Start() {
    gcInstance = GameController::instance;
    dcInstance = DataController::GetInstance();
    AdPlatform& platform = AdPlatform::Of(scene());
    platform.SetCallbacksOnMainThread(true);
    Keep(platform.Initialize([this] { InitAndLoadAllAds(); }));
}

void RewardManager::InitAndLoadAllAds() {
    DeactivateGoldFishButton();
    StartWaiting();
}

void RewardManager::StartWaiting() {
    // One wait at a time: a new one replaces any that runs.
    StopRoutines();
    StartRoutine(LoadGoldFishAdsRewardLoop());
}

Routine RewardManager::LoadGoldFishAdsRewardLoop() {
    co_await Wait(kGoldFishWaitSeconds);
    ActivateGoldFishButton();
}

void RewardManager::ActivateGoldFishButton() {
    if (RewardGoldFishBtn) RewardGoldFishBtn->interactable = true;
    if (cg) cg->alpha = 1.0f;
    if (noticeIcon) noticeIcon->SetActive(true);
    if (noticeIconInner) noticeIconInner->SetActive(true);
}

void RewardManager::DeactivateGoldFishButton() {
    if (RewardGoldFishBtn) RewardGoldFishBtn->interactable = false;
    if (cg) cg->alpha = 0.5f;
    if (noticeIcon) noticeIcon->SetActive(false);
    if (noticeIconInner) noticeIconInner->SetActive(false);
}

bool RewardManager::GoldFishButtonOn() const {
    return RewardGoldFishBtn && RewardGoldFishBtn->interactable;
}

void RewardManager::ShowGoldFishRewardedAd() {
    // A second press before the button is off again (the same frame, a key and a tap) pays
    // nothing.
    if (!GoldFishButtonOn()) return;
    ProvideGoldFishReward();
}

void RewardManager::ProvideGoldFishReward() {
    gcInstance->PlayBubbleSound();
    dcInstance->AddSilverFish(kRewardSilverFish);
    if (infoPanelUI) infoPanelUI->EffectiveSiverFish(1.8f);
    DeactivateGoldFishButton();
    StartWaiting();
}

void RewardManager::ShowSilverRewardAdClick() {
    Button* button = bridgePanelUI ? bridgePanelUI->silverFishAdsBtn : nullptr;
    // The button pays once per showing; a press while the fish leaps away pays nothing.
    if (!button || !button->interactable) return;
    button->interactable = false;
    ProvideSilverFishReward();
}

void RewardManager::ProvideSilverFishReward() {
    gcInstance->PlayBubbleSound();
    dcInstance->AddSilverFish(kRewardSilverFish);
    if (silverFishController) silverFishController->EndIdle();
}

}  // namespace ww
