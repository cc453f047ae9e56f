#pragma once

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace ww {

class GameController;
class Node;
class Picture;
class Slider;

// The time bar of a question: 0 to 50 tenths of a second, its fill coloured by the gradient at
// the share of time left. The quiz and the mini game count it down; every stage start shows it
// full again.
class TimeLimitBar : public Component {
  public:
    Slider* slider = nullptr;
    Picture* fillImg = nullptr;
    Node* fillGO = nullptr;
    Gradient gradient;

    void Start() override;

    void TimeLimitFirstView();
    void InitMaxTime();
    void SetTime(int newTimeRemaining);
    void ShowFillBar();
    void HideFillBar();

  private:
    // The fill covers the share of the track that the slider's value gives.
    void FitFill();
    float fullWidth_ = 0.0f;
};

}  // namespace ww
