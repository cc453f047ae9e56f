#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Figure.h"

namespace ww {

class DataController;
class InGameController;

// The quiz board: shows the answer word's picture, opens every question and closes it with a
// circle, a cross or a clock. Its two events move the quiz on: "Start_Complete" at the end of
// every opening, "End_Complete" at the end of every closing. The board asset is the current
// section's.
class BoardController : public Component {
  public:
    DataController* dcInstance = nullptr;
    FigureDisplay* skeletonAnimation = nullptr;
    FigureState* animationState = nullptr;
    FigureSkeleton* skeleton = nullptr;
    InGameController* inGameController = nullptr;
    const FigureEventData* startCompleteEventData = nullptr;
    const FigureEventData* endCompleteEventData = nullptr;

    void Start() override { Init(); }

    void Init();
    void BoardInit();
    void ShowBoard();
    void ShowCircle();
    void ShowCross();
    void TimeOver();
    void ShowHighlight();
    std::string CR(const std::string& newString) const;
    void SetImage(const std::string& imageName);
    void BoardControllerInit();

  private:
    void HandleAnimationStateEvent(const FigureState::PlayingAnimation& entry,
                                   const FigureEventData& e);
    // Takes the display's state and skeleton, looks the two events up and subscribes.
    void TakeFigure();
    // The base name of the word mode or of the letter mode, as the mode is now.
    std::string ByMode(const std::string& wordMode, const std::string& letterMode) const;
    void Play(const std::string& baseName);
    Subscription eventToken_;
};

}  // namespace ww
