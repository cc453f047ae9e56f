#pragma once

#include <cstdint>

#include "render/PixelBlend.h"

namespace ww::render {

// Bilinear stretch of ARGB8888 pixels (straight alpha: every channel filtered alike) from a
// source of srcWidth x srcHeight into a destination of dstWidth x dstHeight, up or down, any
// sizes from 1. Pitches are in pixels; source and destination never overlap. The result is
// SDL_SoftStretchLinear's (SDL 2.26) to the bit: samples placed as it places them (16.16 fixed
// point, centres rounded half up, clamped at the edges), weights of 7 bits, one rounding down
// at the end. Exact for sides below 32768, where SDL's fixed point holds.
void StretchPixels(std::uint32_t* dst, int dstPitch, int dstWidth, int dstHeight,
                   const std::uint32_t* src, int srcPitch, int srcWidth, int srcHeight);
// The same on a chosen instruction set; every one gives the plain path's bits.
void StretchPixelsOn(PixelPath path, std::uint32_t* dst, int dstPitch, int dstWidth, int dstHeight,
                     const std::uint32_t* src, int srcPitch, int srcWidth, int srcHeight);

}  // namespace ww::render
