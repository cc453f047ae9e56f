#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace ww {

// Keeps the picture at 10 : 16 with black bands. Fitted at wake-up and, since a desktop
// window can be resized, again whenever the screen size changes.
class CameraResolution : public Component {
  public:
    static constexpr float kTargetAspect = 0.625f;

    void Wake() override;
    void Fit();
    // The viewport for a screen, in normalised coordinates, starting from `current`.
    static Rect FitViewport(float widthPx, float heightPx, Rect current);

  private:
};

}  // namespace ww
