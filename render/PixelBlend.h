#pragma once

// Pixel rows in ARGB8888, straight alpha; pitches in pixels. The arithmetic is SDL 2.26's own,
// bit for bit (its per-pixel blend without modulation, its generated modulating blitters with),
// so that a picture is the same whether SDL or the canvas made a copy. Any faster path must give
// exactly what the plain one gives.

#include <SDL.h>

#include <cstdint>

namespace ww::render {

void BlendPixels(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch,
                 int width, int height, SDL_Color mod);
void CopyPixels(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch, int width,
                int height, SDL_Color mod);
void FillPixels(std::uint32_t* dst, int dstPitch, int width, int height, std::uint32_t argb);

}  // namespace ww::render
