#pragma once

// Small software-surface helpers for composing text blocks: straight-alpha "over" blending
// (SDL's blit darkens edges when the target starts transparent) and area-average scaling for
// the emoji bitmaps.

#include <SDL.h>

#include <memory>

namespace ww::text {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A fully transparent ARGB8888 surface (at least 1 x 1); nullptr when SDL has no memory.
SurfacePtr MakeTransparentSurface(int width, int height);

// Draws `src` over `dst` at (x, y), clipped to `dst`. Both ARGB8888, straight alpha.
void BlendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y);

// `src` (ARGB8888) resampled to width x height by averaging the covered area with
// premultiplied alpha, so edges stay clean when a 109 px emoji shrinks to text size.
SurfacePtr ScaleArea(const SDL_Surface* src, int width, int height);

// Scales every pixel's alpha by alpha / 255.
void MultiplyAlpha(SDL_Surface* surface, Uint8 alpha);

// `src` in ARGB8888; returns `src` itself (not owned) when it already is.
SDL_Surface* AsArgb8888(SDL_Surface* src, SurfacePtr& holder);

}  // namespace ww::text
