#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Figure.h"

namespace ww {

class GameController;
class DataController;
class Button;
class DailyReward;

enum class FaceCatState { NORMAL = 0, LOBBY = 1, RESULT = 2 };

// An animated cat: the lobby cat (daily reward and review prompt), the results cat, or a
// plain cat that idles at random. Every cat wears the chosen skin.
class LobbyCatController : public Component {
  public:
    std::string PLAYSTORE_LINK;
    GameController* gcInstance = nullptr;
    DataController* dcInstance = nullptr;
    FigureDisplay* skeletonAnimation = nullptr;
    FigureSkeleton* skeleton = nullptr;
    FaceCatState faceCatState = FaceCatState::NORMAL;
    Button* catButton = nullptr;
    DailyReward* dailyReward = nullptr;
    std::string lobbyCatState = "idle";
    bool isFirst = true;
    const FigureEventData* soundEventData = nullptr;
    const FigureEventData* endCompleteEventData = nullptr;

    void Start() override { Init(); }
    void Enabled() override;

    void Init();
    void DoIdle();
    void ActionCatButton();
    void DoPoor();
    void DoFish();
    void GetFish();
    void GetIdle();
    void GetFishSound();
    void SkinChange();

  private:
    void HandleAnimationStateEvent(const FigureState::PlayingAnimation& playing,
                                   const FigureEventData& e);
    std::string RandomIdle() const;
    std::string HappyRandomIdle() const;
    void Play(const std::string& animation);
    FigureState* animationState_ = nullptr;
};

}  // namespace ww
