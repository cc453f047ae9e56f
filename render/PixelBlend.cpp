#include "render/PixelBlend.h"

#include <cstring>

namespace ww::render {

namespace {

// x / 255 rounded down, for x up to 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

}  // namespace

void BlendPixels(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch,
                 int width, int height, SDL_Color mod) {
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
        const std::uint32_t* s = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = s[x];
            std::uint32_t a = p >> 24;
            if (plain) {
                if (a == 0) continue;
                if (a == 255) {
                    d[x] = p;
                    continue;
                }
                const std::uint32_t q = d[x], ia = 255 - a;
                const std::uint32_t r =
                    ((((p >> 16) & 255) * a) >> 8) + ((((q >> 16) & 255) * ia) >> 8);
                const std::uint32_t g =
                    ((((p >> 8) & 255) * a) >> 8) + ((((q >> 8) & 255) * ia) >> 8);
                const std::uint32_t b = (((p & 255) * a) >> 8) + (((q & 255) * ia) >> 8);
                const std::uint32_t da = ((a * 255) >> 8) + (((q >> 24) * ia) >> 8);
                d[x] = (da << 24) | (r << 16) | (g << 8) | b;
                continue;
            }
            std::uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (tinted) {
                r = Div255(r * mod.r);
                g = Div255(g * mod.g);
                b = Div255(b * mod.b);
            }
            if (mod.a != 255) a = Div255(a * mod.a);
            if (a < 255) {
                r = Div255(r * a);
                g = Div255(g * a);
                b = Div255(b * a);
            }
            const std::uint32_t q = d[x], ia = 255 - a;
            r += Div255(ia * ((q >> 16) & 255));
            g += Div255(ia * ((q >> 8) & 255));
            b += Div255(ia * (q & 255));
            const std::uint32_t da = a + Div255(ia * (q >> 24));
            d[x] = (da << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

void CopyPixels(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch, int width,
                int height, SDL_Color mod) {
    if (mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstPitch,
                        src + static_cast<std::ptrdiff_t>(y) * srcPitch,
                        static_cast<std::size_t>(width) * 4);
        }
        return;
    }
    for (int y = 0; y < height; ++y) {
        std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
        const std::uint32_t* s = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = s[x];
            const std::uint32_t r = Div255(((p >> 16) & 255) * mod.r);
            const std::uint32_t g = Div255(((p >> 8) & 255) * mod.g);
            const std::uint32_t b = Div255((p & 255) * mod.b);
            const std::uint32_t a = Div255((p >> 24) * mod.a);
            d[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

void FillPixels(std::uint32_t* dst, int dstPitch, int width, int height, std::uint32_t argb) {
    for (int y = 0; y < height; ++y) {
        std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
        for (int x = 0; x < width; ++x) d[x] = argb;
    }
}

}  // namespace ww::render
