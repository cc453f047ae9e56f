#pragma once

#include <string>

#include "platform/Component.h"

namespace ww {

class GameController;
class FigureDisplay;
class FigureState;
class FigureSkeleton;

// One cat of the cat house, wearing its own skin: asleep and pale while the skin is not owned,
// proud while it is worn, and otherwise playing one of five idles picked at random.
class HouseCatController : public Component {
  public:
    FigureDisplay* skeletonAnimation = nullptr;
    FigureSkeleton* skeleton = nullptr;
    std::string state;

    void Wake() override;

    void Inactive();
    void InitSelect();
    void Select();
    void InitRandomAniamtion();
    void RandomAniamtion();

  private:
    std::string RandomIdle();
    void Play(const std::string& animation);
    FigureState* animationState_ = nullptr;
};

}  // namespace ww
