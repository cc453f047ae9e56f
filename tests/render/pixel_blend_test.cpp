// The frame composer copies pictures with these kernels instead of SDL's blitter, so they must
// give what SDL_BlitSurface gives for the same copy, on every instruction set the machine has.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "render/PixelBlend.h"
#include "render/SdlHandles.h"
#include "support/PixelRows.h"

namespace ww::render {
namespace {

using test::kPixelPaths;
using test::PixelAt;
using test::PixelPathName;
using test::PixelRows;

// Pixels a third fully transparent, a third fully opaque, a third in between.
std::vector<std::uint32_t> RandomPixels(std::mt19937& random, int count) {
    // The caller's generator is advanced, so successive calls give different pixels while a fixed
    // seed keeps the whole run repeatable.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(count));
    for (std::uint32_t& p : pixels) {
        const std::uint32_t colour = random() & 0xFFFFFFu;
        switch (random() % 3) {
            case 0:
                // The colour bits stay under an alpha of zero, so a kernel that lets a transparent
                // pixel's colour through is caught.
                p = colour;
                break;
            case 1:
                p = colour | 0xFF000000u;
                break;
            default:
                // The sum is taken before the shift, giving alphas from 1 to 254. Neither end can
                // occur, so this third never overlaps the other two.
                p = colour | (1 + random() % 254) << 24;
                break;
        }
    }
    return pixels;
}

// Pixels are copied row by row because SDL may pad its rows, while the vector has none. The values
// go in unconverted, so on an XRGB surface the unused top byte holds whatever alpha the pixel had.
SurfacePtr SurfaceOf(const std::vector<std::uint32_t>& pixels, int w, int h, Uint32 format) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < w; ++x) row[x] = pixels[static_cast<std::size_t>(y * w + x)];
    }
    return surface;
}

// The largest difference in a single channel, not a sum: 0x10203040 against 0x10233F40 differs by
// 3 and by 15, and gives 15. Without alpha the loop stops at 24 bits and leaves out the top byte.
int WidestGap(std::uint32_t a, std::uint32_t b, bool withAlpha) {
    int gap = 0;
    for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8) {
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 255) -
                                     static_cast<int>((b >> shift) & 255)));
    }
    return gap;
}

// Each channel is scaled by its modulation over 255 and rounded down. An alpha of 1 at half alpha
// is 1 * 128 / 255 = 0, so a faint pixel can become fully transparent.
std::uint32_t Modulated(std::uint32_t p, SDL_Color mod) {
    return ((p >> 24) * mod.a / 255) << 24 | (((p >> 16) & 255) * mod.r / 255) << 16 |
           (((p >> 8) & 255) * mod.g / 255) << 8 | ((p & 255) * mod.b / 255);
}

struct Case {
    std::string name;
    SDL_Color mod;
};

// Two references are used: SDL's own blit of the same pixels, and the plain path, which the other
// paths must match bit for bit.
TEST(PixelBlend, MatchesSdlBlitOnEveryPathWidthAndTarget) {
    const Case cases[] = {
        {"no modulation", {255, 255, 255, 255}},  {"grey", {128, 128, 128, 255}},
        {"half alpha", {255, 255, 255, 128}},     {"no alpha", {255, 255, 255, 0}},
        {"tinted and faded", {250, 90, 10, 200}},
    };
    // Both formats take four bytes a pixel, in spite of the name RGB888, so the same rows serve
    // for either. They differ in whether the top byte means anything.
    const Uint32 targets[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
    const SDL_BlendMode modes[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE};
    constexpr int kHeight = 3;
    std::mt19937 random(20261225);
    for (const Case& c : cases) {
        for (const Uint32 target : targets) {
            for (const SDL_BlendMode mode : modes) {
                // Widths from 1 to 40 take in whole vector steps and the leftovers after them, for
                // steps of 4, 8 or 16 pixels.
                for (int width = 1; width <= 40; ++width) {
                    const bool argb = target == SDL_PIXELFORMAT_ARGB8888;
                    SCOPED_TRACE(c.name + (argb ? ", onto ARGB" : ", onto XRGB") +
                                 (mode == SDL_BLENDMODE_BLEND ? ", blended" : ", plain") +
                                 ", width " + std::to_string(width));
                    const auto srcPixels = RandomPixels(random, width * kHeight);
                    const auto dstPixels = RandomPixels(random, width * kHeight);
                    const SurfacePtr src =
                        SurfaceOf(srcPixels, width, kHeight, SDL_PIXELFORMAT_ARGB8888);
                    const SurfacePtr expected = SurfaceOf(dstPixels, width, kHeight, target);
                    // SDL keeps blend mode and modulation on the source surface, so they must be
                    // set before the blit. The kernels are given the same modulation as an
                    // argument.
                    SDL_SetSurfaceBlendMode(src.get(), mode);
                    SDL_SetSurfaceColorMod(src.get(), c.mod.r, c.mod.g, c.mod.b);
                    SDL_SetSurfaceAlphaMod(src.get(), c.mod.a);
                    ASSERT_EQ(SDL_BlitSurface(src.get(), nullptr, expected.get(), nullptr), 0);

                    PixelRows from(width, kHeight, 3);
                    from.Fill(srcPixels);
                    PixelRows plain(width, kHeight, 5);
                    for (const PixelPath path : kPixelPaths) {
                        // A path this machine cannot run is skipped, since calling it could stop
                        // the program on an illegal instruction.
                        if (!PixelPathRuns(path)) continue;
                        SCOPED_TRACE(PixelPathName(path));
                        // The kernels write in place, so each path starts from a fresh copy of the
                        // target pixels.
                        PixelRows onto(width, kHeight, 5);
                        onto.Fill(dstPixels);
                        (mode == SDL_BLENDMODE_BLEND ? BlendPixelsOn : CopyPixelsOn)(
                            path, onto.Pixels(), onto.pitch, from.Pixels(), from.pitch, width,
                            kHeight, c.mod);
                        ASSERT_TRUE(onto.GapUntouched());
                        ASSERT_TRUE(from.GapUntouched());
                        // The plain path's result becomes the reference for those after it. This
                        // relies on the plain path coming first in the list; a path ahead of it
                        // would be compared with rows that were never drawn.
                        if (path == PixelPath::Plain) plain = onto;
                        ASSERT_EQ(onto.store, plain.store) << "differs from the plain path";
                        for (int y = 0; y < kHeight; ++y) {
                            for (int x = 0; x < width; ++x) {
                                const std::uint32_t s =
                                    srcPixels[static_cast<std::size_t>(y * width + x)];
                                const std::uint32_t d =
                                    dstPixels[static_cast<std::size_t>(y * width + x)];
                                const std::uint32_t got = onto.At(x, y);
                                const std::uint32_t sdl = PixelAt(*expected, x, y);
                                // On an XRGB target the top byte is left out of the comparison
                                // with SDL, though the paths must still agree on it among
                                // themselves.
                                const int gap = WidestGap(got, sdl, argb);
                                // Every copy does what SDL does, to the bit.
                                EXPECT_EQ(gap, 0)
                                    << std::hex << "at " << x << ", " << y << ": src " << s
                                    << " dst " << d << " gives " << got << ", SDL " << sdl;
                                // The rules below belong to blending: a plain copy writes
                                // transparent pixels too.
                                if (mode != SDL_BLENDMODE_BLEND) continue;
                                const std::uint32_t shown = Modulated(s, c.mod);
                                // Tested after modulation, so the "no alpha" case must leave each
                                // target pixel as it was, top byte included.
                                if ((shown >> 24) == 0) {
                                    EXPECT_EQ(got, d) << "transparent";
                                }
                                // An opaque pixel that modulation leaves alone must replace the
                                // target exactly. Opaque black qualifies under grey as well, since
                                // its colour channels stay 0.
                                if ((s >> 24) == 255 && shown == s) {
                                    EXPECT_EQ(got, s) << "opaque";
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(PixelBlend, FillCoversTheRectangleAndNothingElse) {
    for (const int width : {1, 3, 4, 7, 8, 9, 33}) {
        SCOPED_TRACE(width);
        PixelRows rows(width, 4, 3);
        // The colour is half transparent on purpose: a fill stores the value as given, alpha
        // included, and does not blend it.
        FillPixels(rows.Pixels(), rows.pitch, width, 4, 0x80FF2010u);
        EXPECT_TRUE(rows.GapUntouched());
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < width; ++x) EXPECT_EQ(rows.At(x, y), 0x80FF2010u);
        }
    }
}

// One call has no width, one no height and one a negative width, which would become a huge count
// if it were taken as unsigned.
TEST(PixelBlend, NothingToDrawTouchesNothing) {
    PixelRows onto(8, 2, 2);
    PixelRows from(8, 2, 2);
    // The source is opaque and unlike the target, so a single stray pixel would show in the
    // comparison.
    from.Fill(std::vector<std::uint32_t>(16, 0xFF123456u));
    const auto before = onto.store;
    BlendPixels(onto.Pixels(), onto.pitch, from.Pixels(), from.pitch, 0, 2, {255, 255, 255, 255});
    CopyPixels(onto.Pixels(), onto.pitch, from.Pixels(), from.pitch, 8, 0, {255, 255, 255, 255});
    FillPixels(onto.Pixels(), onto.pitch, -1, 2, 0);
    EXPECT_EQ(onto.store, before);
}

}  // namespace
}  // namespace ww::render
