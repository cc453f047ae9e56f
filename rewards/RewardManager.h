#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace ww {

class GameController;
class DataController;
class InfoPanelUI;
class BridgePanelUI;
class SilverFishController;
class Button;
class Group;
class Node;

// The two free reward buttons. The timed one (on the fish panel) wakes 180 s of game time
// after the advertising platform has started and again 180 s after each payment; the results
// screen's silver-fish button pays once per showing. Both pay 15 silver fish, stored at once.
// No advert is loaded or shown: the platform here is the local stand-in.
class RewardManager : public Component {
  public:
    static constexpr float kGoldFishWaitSeconds = 180.0f;
    static constexpr int kRewardSilverFish = 15;

    GameController* gcInstance = nullptr;
    DataController* dcInstance = nullptr;
    InfoPanelUI* infoPanelUI = nullptr;
    BridgePanelUI* bridgePanelUI = nullptr;
    SilverFishController* silverFishController = nullptr;
    Button* RewardGoldFishBtn = nullptr;
    Group* cg = nullptr;
    Node* noticeIcon = nullptr;
    Node* noticeIconInner = nullptr;

    void Start() override;

    void InitAndLoadAllAds();
    void ActivateGoldFishButton();
    void DeactivateGoldFishButton();
    void ShowGoldFishRewardedAd();
    void ProvideGoldFishReward();
    void ShowSilverRewardAdClick();
    void ProvideSilverFishReward();
    bool HasLinkAD() const { return true; }

    // Whether the timed button can pay now.
    bool GoldFishButtonOn() const;

  private:
    Routine LoadGoldFishAdsRewardLoop();
    void StartWaiting();
};

}  // namespace ww
