#pragma once

// The game's icons rasterised from signed distances at the exact size they are shown: strokes
// as capsules and arcs, filled discs, boxes and polygons, each with one pixel of soft edge.

#include <SDL.h>

#include "platform/Sprite.h"

namespace ww::render {

// The icon of an Icon sprite fitted into a widthPx x heightPx box (its 0..100 drawing box
// scaled by the smaller side, centred), turned clockwise by `rotationDegrees` into a surface as
// large as the turned box (see RotatedSize). Its ink is the sprite's fill when that is not fully
// transparent; `mirrored` flips it left to right. A new ARGB8888 surface with straight alpha
// that the caller frees; nullptr for a sprite without an icon, an absurd size, or no memory.
SDL_Surface* RasterizeIcon(const Sprite& sprite, int widthPx, int heightPx,
                           float rotationDegrees = 0.0f);

}  // namespace ww::render
