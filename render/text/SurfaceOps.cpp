/*
 * Blends, fades and resamples 32-bit ARGB pixels directly in SDL surface memory. PixelAt and RowOf
 * turn coordinates into addresses and check neither range nor format, so the loops that call them
 * keep the coordinates inside the surface, and other formats must pass through AsArgb8888 first.
 * Stored colours are not multiplied by alpha: BlendOver and ScaleArea weight them by alpha while
 * they compute and divide it out again before storing.
 */
#include "render/text/SurfaceOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ww::text {

namespace {

// Rows lie `pitch` bytes apart, which can be more than w * 4 because of padding, so the row is
// found in bytes and only then read as 32-bit pixels.
std::uint32_t PixelAt(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

std::uint32_t* RowOf(SDL_Surface* surface, int y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(y) * surface->pitch;
    return reinterpret_cast<std::uint32_t*>(row);
}

}  // namespace

SurfacePtr MakeTransparentSurface(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1),
                                                      32, SDL_PIXELFORMAT_ARGB8888));
    if (surface) {
        // Zero is transparent black in ARGB8888; BlendOver finds alpha 0 there and copies the
        // first pixel drawn as it is.
        SDL_FillRect(surface.get(), nullptr, 0);
        SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
    }
    return surface;
}

// `holder` is filled only when a conversion was needed, so callers can tell from it which surface
// owns the result, and a converted result lives no longer than `holder`. Null comes back for a
// null `src` or a failed conversion.
SDL_Surface* AsArgb8888(SDL_Surface* src, SurfacePtr& holder) {
    if (src == nullptr || src->format->format == SDL_PIXELFORMAT_ARGB8888) return src;
    holder.reset(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
    return holder.get();
}

void BlendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y) {
    if (dst == nullptr || src == nullptr) return;
    // With x = -3 the loop starts at dx = 0 and reads source column 3. A source wholly outside the
    // target gives an empty range, so nothing is drawn.
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(dst->w, x + src->w);
    const int y1 = std::min(dst->h, y + src->h);
    for (int dy = y0; dy < y1; ++dy) {
        std::uint32_t* out = RowOf(dst, dy);
        for (int dx = x0; dx < x1; ++dx) {
            const std::uint32_t s = PixelAt(src, dx - x, dy - y);
            const std::uint32_t sa = s >> 24;
            if (sa == 0) continue;
            const std::uint32_t d = out[dx];
            const std::uint32_t da = d >> 24;
            // Under an opaque source or over an empty target the result is the source itself.
            // Below this point sa is 1 to 254, so `total` cannot be zero.
            if (sa == 255 || da == 0) {
                out[dx] = s;
                continue;
            }
            // Straight alpha: outA = sA + dA(1 - sA), outC = (sC sA + dC dA (1 - sA)) / outA.
            const std::uint32_t dWeight = da * (255 - sa);  // scaled by 255 * 255
            // Half-transparent red over opaque black: sa = 128 and da = 255 give sWeight 32640,
            // dWeight 32385 and total 65025, so red becomes (255 * 32640 + 32512) / 65025 = 128.
            // The largest numerator is near 16.6 million and fits 32 bits.
            const std::uint32_t sWeight = sa * 255;
            const std::uint32_t total = sWeight + dWeight;
            auto channel = [&](int shift) {
                const std::uint32_t sc = (s >> shift) & 0xFF;
                const std::uint32_t dc = (d >> shift) & 0xFF;
                return ((sc * sWeight + dc * dWeight + total / 2) / total) << shift;
            };
            const std::uint32_t outA = (total + 127) / 255;
            out[dx] = (outA << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

void MultiplyAlpha(SDL_Surface* surface, Uint8 alpha) {
    if (surface == nullptr) return;
    for (int y = 0; y < surface->h; ++y) {
        std::uint32_t* row = RowOf(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100, and
            // alpha 255 leaves the value unchanged. The colour bits stay as they are because they
            // are not premultiplied.
            const std::uint32_t a = ((row[x] >> 24) * alpha + 127) / 255;
            row[x] = (row[x] & 0x00FFFFFF) | (a << 24);
        }
    }
}

// Maps each output pixel back to a rectangle of the source and averages what lies under it,
// weighted by overlap. A null or empty source yields a transparent surface of the requested size,
// not null.
SurfacePtr ScaleArea(const SDL_Surface* src, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    SurfacePtr out = MakeTransparentSurface(width, height);
    if (!out || src == nullptr || src->w <= 0 || src->h <= 0) return out;

    // Premultiplied copy of the source in floats: averaging straight colours would let the
    // black of transparent pixels bleed into the edges.
    const int sw = src->w;
    const int sh = src->h;
    std::vector<float> pre(static_cast<std::size_t>(sw) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            const std::uint32_t p = PixelAt(src, x, y);
            const float a = static_cast<float>(p >> 24) / 255.0f;
            float* q = &pre[(static_cast<std::size_t>(y) * sw + x) * 4];
            q[0] = static_cast<float>((p >> 16) & 0xFF) * a;
            q[1] = static_cast<float>((p >> 8) & 0xFF) * a;
            q[2] = static_cast<float>(p & 0xFF) * a;
            q[3] = a;
        }
    }
    // Source pixels per output pixel: 3 columns shrunk to 2 give 1.5, so output column 0 takes all
    // of source column 0 and half of column 1.
    const float scaleX = static_cast<float>(sw) / static_cast<float>(width);
    const float scaleY = static_cast<float>(sh) / static_cast<float>(height);
    for (int oy = 0; oy < height; ++oy) {
        const float top = static_cast<float>(oy) * scaleY;
        const float bottom = top + scaleY;
        std::uint32_t* row = RowOf(out.get(), oy);
        for (int ox = 0; ox < width; ++ox) {
            const float left = static_cast<float>(ox) * scaleX;
            const float right = left + scaleX;
            float sum[4] = {0, 0, 0, 0};
            float area = 0;
            // The test against `sh` is needed beside `bottom`, since float rounding can put the
            // last row's bottom slightly past the source.
            for (int sy = static_cast<int>(top); sy < sh && static_cast<float>(sy) < bottom; ++sy) {
                const float cover_y = std::min(bottom, static_cast<float>(sy + 1)) -
                                      std::max(top, static_cast<float>(sy));
                for (int sx = static_cast<int>(left); sx < sw && static_cast<float>(sx) < right;
                     ++sx) {
                    const float cover_x = std::min(right, static_cast<float>(sx + 1)) -
                                          std::max(left, static_cast<float>(sx));
                    const float w = cover_x * cover_y;
                    const float* q = &pre[(static_cast<std::size_t>(sy) * sw + sx) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += q[c] * w;
                    area += w;
                }
            }
            // Pixels left out here stay transparent from the initial fill, and the divisions below
            // never see a zero.
            if (area <= 0 || sum[3] <= 0) continue;
            const float alpha = sum[3] / area;
            // Dividing by the summed alpha undoes the premultiplication. One opaque red and one
            // transparent pixel, equally covered, give sums 255 and 1 over area 2: red stays 255
            // and alpha becomes 128.
            auto straight = [&](float v) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(v / sum[3]), 0L, 255L));
            };
            const auto a =
                static_cast<std::uint32_t>(std::clamp(std::lround(alpha * 255.0f), 0L, 255L));
            row[ox] =
                (a << 24) | (straight(sum[0]) << 16) | (straight(sum[1]) << 8) | straight(sum[2]);
        }
    }
    return out;
}

}  // namespace ww::text
