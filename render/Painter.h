#pragma once

#include <string>

#include "platform/Geometry.h"
#include "platform/Sprite.h"

namespace ww::render {

// What draws one thing at a time in canvas units; the canvas renderer implements it over an
// SDL_Renderer (window or offscreen) and the figure drawer uses it for every part.
class Painter {
  public:
    virtual ~Painter() = default;
    // Draws the sprite stretched over `rect` (canvas units), rotated by `rotationDegrees`
    // around the rectangle's centre, tinted and faded.
    virtual void DrawSprite(const Sprite& sprite, const Rect& rect, float rotationDegrees,
                            Color tint, float alpha) = 0;
    // Draws a text centred in `rect` at `size` canvas units.
    virtual void DrawText(const std::string& text, float size, Color color, const Rect& rect,
                          float rotationDegrees, float alpha, bool bold) = 0;
};

}  // namespace ww::render
