#pragma once

#include "platform/Component.h"

namespace ww {

class FigureDisplay;

// Dresses the start screen's cat in the saved skin before the records are loaded.
class LoadingCatController : public Component {
  public:
    void Wake() override;
    static int LoadSkin();

  private:
    FigureDisplay* figure_ = nullptr;
};

}  // namespace ww
