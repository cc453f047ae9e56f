#pragma once

#include <functional>

#include "platform/Event.h"
#include "platform/Geometry.h"

namespace ww::camera {

// The game draws into a canvas of 1000 x 1600 units shown in the camera's viewport, a
// rectangle in normalised screen coordinates (0..1); outside it the screen is cleared black.
inline constexpr float kCanvasWidth = 1000.0f;
inline constexpr float kCanvasHeight = 1600.0f;

// The screen (window or offscreen surface) size in pixels, set by the drawing backend.
void SetScreenSize(int widthPx, int heightPx);
int ScreenWidth();
int ScreenHeight();
// Fired after the screen size changed (a resized window).
Event& ScreenResized();

Rect Viewport();
void SetViewport(Rect normalized);

// Pixel position on the screen -> canvas units (through the viewport).
Vec2 ScreenToCanvas(Vec2 pixel);
// The viewport in pixels.
Rect ViewportPixels();

}  // namespace ww::camera
