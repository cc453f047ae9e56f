/*
 * Holds the screen size and the normalised viewport, and maps screen pixels through both to canvas
 * units.
 */
#include "platform/Camera.h"

namespace ww::camera {
namespace {
int gWidth = 600;
int gHeight = 960;
Rect gViewport{0, 0, 1, 1};
}  // namespace

void SetScreenSize(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return;
    const bool changed = widthPx != gWidth || heightPx != gHeight;
    gWidth = widthPx;
    gHeight = heightPx;
    // Fired after both sizes are stored, so handlers read the new ones.
    if (changed) ScreenResized().Fire();
}

int ScreenWidth() {
    return gWidth;
}
int ScreenHeight() {
    return gHeight;
}

Event& ScreenResized() {
    static Event event;
    return event;
}

Rect Viewport() {
    return gViewport;
}
void SetViewport(Rect normalized) {
    gViewport = normalized;
}

Rect ViewportPixels() {
    return {gViewport.x * gWidth, gViewport.y * gHeight, gViewport.w * gWidth,
            gViewport.h * gHeight};
}

Vec2 ScreenToCanvas(Vec2 pixel) {
    const Rect v = ViewportPixels();
    // An empty viewport would divide by zero. With the full viewport on 600 x 960, pixel (300,
    // 480) becomes (500, 800).
    if (v.w <= 0 || v.h <= 0) return {};
    return {(pixel.x - v.x) / v.w * kCanvasWidth, (pixel.y - v.y) / v.h * kCanvasHeight};
}

}  // namespace ww::camera
