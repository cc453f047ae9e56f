#pragma once

#include "platform/Component.h"
#include "platform/Figure.h"

namespace ww {

class GameController;
class DataController;

// The quiz cat at its keyboard: types while a question opens, cheers a right answer, slumps at
// a wrong one, and idles between. It wears the skin chosen in the cat house.
class PawletController : public Component {
  public:
    GameController* gcInstance = nullptr;
    DataController* dcInstance = nullptr;
    FigureDisplay* skeletonAnimation = nullptr;
    FigureState* animationState = nullptr;
    FigureSkeleton* skeleton = nullptr;
    const FigureEventData* actionEndEventData = nullptr;
    const FigureEventData* actionSoundEventData = nullptr;
    const FigureEventData* correctSoundEventData = nullptr;
    const FigureEventData* wrongSoundEventData = nullptr;

    void Start() override { Init(); }
    void Enabled() override;

    void Init();
    void DoTyping();
    void DoCorrectReaction();
    void DoWrongReaction();
    void DoIdle();
    void SkinChange();
    void TypingEnd();
    void ActionS();
    void ActionC();
    void ActionW();

  private:
    void HandleAnimationStateEvent(const FigureState::PlayingAnimation& entry,
                                   const FigureEventData& e);
    void Play(const char* animation, bool loop);
    bool isReady_ = false;
};

}  // namespace ww
