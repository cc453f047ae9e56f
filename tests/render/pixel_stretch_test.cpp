// The popping layers stretch their pictures with this kernel instead of SDL_SoftStretchLinear,
// so it must give what SDL gives for the same stretch, on every instruction set the machine has.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "render/PixelStretch.h"
#include "render/SdlHandles.h"
#include "support/PixelRows.h"

namespace ww::render {
namespace {

using test::kPixelPaths;
using test::kSentinel;
using test::PixelAt;
using test::PixelPathName;
using test::PixelRows;

// Source sizes come first here, as the brace lists in Cases() write them, while StretchPixelsOn
// takes the destination first.
struct Case {
    int srcWidth, srcHeight, dstWidth, dstHeight;
};

std::string NameOf(const Case& c) {
    return std::to_string(c.srcWidth) + "x" + std::to_string(c.srcHeight) + " to " +
           std::to_string(c.dstWidth) + "x" + std::to_string(c.dstHeight);
}

std::vector<Case> Cases() {
    // Chosen shapes: sources and results one pixel wide or high, an exact halving (64 to 32), a
    // stretch to the same size (33x17), and two that grow one way while shrinking the other, such
    // as 13x7 to 29x3.
    std::vector<Case> cases = {
        {1, 1, 1, 1},   {1, 1, 5, 3},     {1, 7, 4, 11},    {9, 1, 20, 2},  {1, 9, 1, 4},
        {17, 5, 1, 1},  {40, 30, 13, 9},  {64, 64, 32, 32}, {5, 4, 37, 29}, {2, 2, 16, 16},
        {13, 7, 29, 3}, {33, 17, 33, 17}, {31, 9, 7, 40},
    };
    // The pop: a button's picture from half its size to a little over it, a pixel at a time.
    for (int width = 90; width <= 192; ++width) cases.push_back({180, 96, width, width * 96 / 180});
    // The loop adds 103 sizes. Its integer height drops the fraction: width 91 gives 8736 / 180 =
    // 48, and width 192 gives 102.
    return cases;
}

TEST(PixelStretch, MatchesSdlSoftStretchLinearOnEveryPath) {
    // A fixed seed gives the same pixels on each run, so a failing size can be repeated.
    std::mt19937 random(20261225);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(NameOf(c));
        PixelRows from(c.srcWidth, c.srcHeight, 3);
        SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, c.srcWidth, c.srcHeight, 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
        SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, c.dstWidth, c.dstHeight, 32,
                                                           SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(src && expected);
        // The rows of the SDL surface are found by its pitch, in bytes, since SDL may pad them.
        // Each random value goes to both sources, alpha included, so the two stretches start from
        // the same picture.
        for (int y = 0; y < c.srcHeight; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(src->pixels) +
                                                         y * src->pitch);
            for (int x = 0; x < c.srcWidth; ++x) row[x] = from.At(x, y) = random();
        }
        ASSERT_EQ(SDL_SoftStretchLinear(src.get(), nullptr, expected.get(), nullptr), 0);

        // Filled when the plain path has run. A path listed ahead of it in kPixelPaths would be
        // compared with untouched rows and fail, so Plain has to come first.
        PixelRows plain(c.dstWidth, c.dstHeight, 5);
        for (const PixelPath path : kPixelPaths) {
            // A pass therefore speaks only for the instruction sets of the machine it ran on.
            if (!PixelPathRuns(path)) continue;
            SCOPED_TRACE(PixelPathName(path));
            PixelRows onto(c.dstWidth, c.dstHeight, 5);
            StretchPixelsOn(path, onto.Pixels(), onto.pitch, c.dstWidth, c.dstHeight, from.Pixels(),
                            from.pitch, c.srcWidth, c.srcHeight);
            ASSERT_TRUE(onto.GapUntouched());
            ASSERT_TRUE(from.GapUntouched());
            if (path == PixelPath::Plain) plain = onto;
            ASSERT_EQ(onto.store, plain.store) << "differs from the plain path";
            for (int y = 0; y < c.dstHeight; ++y) {
                for (int x = 0; x < c.dstWidth; ++x) {
                    ASSERT_EQ(onto.At(x, y), PixelAt(*expected, x, y))
                        << std::hex << "at " << std::dec << x << ", " << y;
                }
            }
        }
    }
}

TEST(PixelStretch, NothingToDrawTouchesNothing) {
    PixelRows from(4, 4, 2);
    for (const PixelPath path : kPixelPaths) {
        // One target takes the three empty stretches (no width, no height, no source width), so a
        // write by any of them shows in the check of the whole store.
        PixelRows onto(4, 4, 2);
        StretchPixelsOn(path, onto.Pixels(), onto.pitch, 0, 4, from.Pixels(), from.pitch, 4, 4);
        StretchPixelsOn(path, onto.Pixels(), onto.pitch, 4, 0, from.Pixels(), from.pitch, 4, 4);
        StretchPixelsOn(path, onto.Pixels(), onto.pitch, 4, 4, from.Pixels(), from.pitch, 0, 4);
        for (const std::uint32_t p : onto.store) EXPECT_EQ(p, kSentinel) << PixelPathName(path);
    }
}

}  // namespace
}  // namespace ww::render
