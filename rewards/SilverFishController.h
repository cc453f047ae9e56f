#pragma once

#include "platform/Component.h"

namespace ww {

class FigureDisplay;
class FigureState;

// The fish on the results screen's silver-fish button: it swims while the button waits and
// leaps away once the button has paid.
class SilverFishController : public Component {
  public:
    FigureDisplay* skeletonAnimation = nullptr;
    FigureState* animationState = nullptr;

    void Wake() override;
    void Enabled() override;
    void EndIdle();
};

}  // namespace ww
