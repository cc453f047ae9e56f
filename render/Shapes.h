#pragma once

// Drawn shapes (rounded boxes, ellipses, rings, stars) rasterised into software surfaces, with
// edges anti-aliased from a signed distance: one pixel of soft edge at any size.

#include <SDL.h>

#include "platform/Sprite.h"

namespace ww::render {

// The shape of `sprite` filling a widthPx x heightPx box, as a new ARGB8888 surface with
// straight (not premultiplied) alpha and blending on; the caller frees it with SDL_FreeSurface.
//   RoundBox: corners of cornerRadius canvas units (clamped to half the smaller side).
//   Circle:   the ellipse touching the four sides.
//   Ring:     the ellipse's outline alone, strokeWidth canvas units thick (12% of the smaller
//             side when 0), in the stroke colour, or in the fill when the stroke is transparent.
//   Star:     `points` tips (at least 3), the first pointing up, inner radius 0.45 of the outer,
//             stretched so its tips touch the box; a corner radius rounds its tips.
//   Icon:     the sprite's icon, drawn by RasterizeIcon.
// Fill runs from `fill` at the top to `fillBottom` at the bottom; a stroke of strokeWidth canvas
// units lies inside the edge. `pixelsPerUnit` turns canvas units into pixels.
// nullptr for sprites that are not shapes, for an empty or absurd size, or when SDL is out of
// memory.
SDL_Surface* RasterizeShape(const Sprite& sprite, int widthPx, int heightPx, float pixelsPerUnit);

// The same shape turned clockwise by `rotationDegrees` around its centre, drawn straight into a
// surface as large as the turned box (RotatedSize), the shape centred in it: sharper and much
// cheaper to copy than a texture turned at every draw.
SDL_Surface* RasterizeTurnedShape(const Sprite& sprite, int widthPx, int heightPx,
                                  float pixelsPerUnit, float rotationDegrees);
// The whole-pixel box that holds a widthPx x heightPx box turned by `rotationDegrees`.
void RotatedSize(int widthPx, int heightPx, float rotationDegrees, int* outWidth, int* outHeight);

}  // namespace ww::render
