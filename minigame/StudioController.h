#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Figure.h"

namespace ww {

class GameController;
class DataController;
class MiniGameController;

// The cat at the radio desk: presses the button, says the word and reacts. Its animation
// events move each question on.
class StudioController : public Component {
  public:
    GameController* gcInstance = nullptr;
    DataController* dcInstance = nullptr;
    MiniGameController* miniGameController = nullptr;
    FigureDisplay* skeletonAnimation = nullptr;
    FigureSkeleton* skeleton = nullptr;
    const FigureAsset* skeletonData = nullptr;

    const FigureEventData* idleEndEventData = nullptr;
    const FigureEventData* buttonSoundEventData = nullptr;
    const FigureEventData* buttonEndEventData = nullptr;
    const FigureEventData* correctSoundEventData = nullptr;
    const FigureEventData* correctEndEventData = nullptr;
    const FigureEventData* speakSoundEventData = nullptr;
    const FigureEventData* speakEndEventData = nullptr;
    const FigureEventData* wrongSoundEventData = nullptr;
    const FigureEventData* wrongEndEventData = nullptr;
    const FigureEventData* goodSoundEventData = nullptr;
    const FigureEventData* goodEndEventData = nullptr;
    const FigureEventData* badEndEventData = nullptr;

    void Wake() override;
    void Enabled() override;

    void StartIdle();
    void Idle();
    void Button_Touch();
    void Speak();
    void O();
    void X();
    void Good1();
    void Good3();
    void Good5();
    void Bad();
    void ButtonDownSound();
    void SkinChange();
    void HandleAnimationStateEvent(const FigureState::PlayingAnimation& playing,
                                   const FigureEventData& e);

  private:
    void Play(const std::string& animation, bool loop);
};

// The stamp over the pictures: a circle, a cross, a clock, or nothing.
class MarkerController : public Component {
  public:
    FigureDisplay* skeletonAnimation = nullptr;
    void Wake() override;
    void O();
    void X();
    void TimeOver();
    void Hide();

  private:
    void Play(const std::string& animation);
};

// Three hearts; a lost one breaks and the display settles on those left.
class LifePanelController : public Component {
  public:
    FigureDisplay* skeletonAnimation = nullptr;
    const FigureEventData* threeEndEventData = nullptr;
    const FigureEventData* twoEndEventData = nullptr;
    const FigureEventData* oneEndEventData = nullptr;

    void Wake() override;
    void ThreeFix();
    void TwoFix();
    void OneFix();
    void Three();
    void Two();
    void One();
    void Zero();
    void HandleAnimationStateEvent(const FigureState::PlayingAnimation& playing,
                                   const FigureEventData& e);

  private:
    void Play(const std::string& animation);
};

// The radio on the shelf, switching between humming and playing every five seconds while it
// is shown.
class RadioController : public Component {
  public:
    FigureDisplay* skeletonAnimation = nullptr;
    int modeNumber = 0;

    void Wake() override;
    void Enabled() override;
    void changeAnimation();

  private:
    Routine switchingMode();
};

}  // namespace ww
