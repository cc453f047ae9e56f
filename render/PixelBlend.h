#pragma once

#include <SDL.h>

#include <cstdint>

namespace ww::render {

// Rows of 32-bit pixels in SDL_PIXELFORMAT_ARGB8888 layout (A in the top byte), straight (not
// premultiplied) alpha, onto an ARGB8888 or XRGB8888 target (the top byte of an XRGB target is
// written but means nothing). Pitches are in pixels. `mod` is the texture's colour and alpha
// modulation (r, g, b, a; 255 = unchanged). Source and destination never overlap. Results are
// SDL 2.26's software blitter's, bit for bit: unmodulated blends shift each product by 8 as its
// MMX blitter does, modulated ones divide by 255 rounding down as its generated blitters do.

// Blended: dst = src*srcA + dst*(1 - srcA) per colour channel, dstA = srcA + dstA*(1 - srcA),
// with the source's colour and alpha first multiplied by `mod`.
void BlendPixels(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch,
                 int width, int height, SDL_Color mod);
// Plain: dst = src with colour multiplied by mod.rgb and alpha by mod.a, as SDL does.
void CopyPixels(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch, int width,
                int height, SDL_Color mod);
// Fills with one ARGB8888 value.
void FillPixels(std::uint32_t* dst, int dstPitch, int width, int height, std::uint32_t argb);

// The instruction sets the kernels come in. BlendPixels and CopyPixels take the widest this
// machine runs, chosen once; the tests and the fuzzer hold each one against Plain.
enum class PixelPath { Plain, Sse2, Avx2 };
bool PixelPathRuns(PixelPath path);
PixelPath WidestPixelPath();
void BlendPixelsOn(PixelPath path, std::uint32_t* dst, int dstPitch, const std::uint32_t* src,
                   int srcPitch, int width, int height, SDL_Color mod);
void CopyPixelsOn(PixelPath path, std::uint32_t* dst, int dstPitch, const std::uint32_t* src,
                  int srcPitch, int width, int height, SDL_Color mod);

}  // namespace ww::render
