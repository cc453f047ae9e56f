#include "core/CameraResolution.h"

#include "platform/Camera.h"

namespace ww {

Rect CameraResolution::FitViewport(float widthPx, float heightPx, Rect current) {
    if (widthPx <= 0.0f || heightPx <= 0.0f) return current;
    const float a = (widthPx / heightPx) / kTargetAspect;
    Rect r = current;
    if (a < 1.0f) {
        r.h = a;
        r.y = (1.0f - a) / 2.0f;
    } else {
        r.w = 1.0f / a;
        r.x = (1.0f - 1.0f / a) / 2.0f;
    }
    return r;
}

void CameraResolution::Wake() {
    Fit();
    Listen(camera::ScreenResized(), [this] { Fit(); });
}

void CameraResolution::Fit() {
    // Every fit starts from the camera's full rectangle, so bands of an earlier size go.
    camera::SetViewport(FitViewport(static_cast<float>(camera::ScreenWidth()),
                                    static_cast<float>(camera::ScreenHeight()), Rect{0, 0, 1, 1}));
}

}  // namespace ww
