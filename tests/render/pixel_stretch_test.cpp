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

namespace ww::render {
namespace {

constexpr std::uint32_t kSentinel = 0xDEADBEEFu;

// Rows held apart by a gap no stretch may touch, one pixel off the vector's alignment.
struct Rows {
    int width, height, pitch;
    std::vector<std::uint32_t> store;
    Rows(int w, int h, int gap)
        : width(w),
          height(h),
          pitch(w + gap),
          store(static_cast<std::size_t>(1 + pitch * h + gap), kSentinel) {}
    std::uint32_t* Pixels() { return store.data() + 1; }
    std::uint32_t& At(int x, int y) { return Pixels()[y * pitch + x]; }
    bool GapUntouched() {
        if (store.front() != kSentinel || store.back() != kSentinel) return false;
        for (int y = 0; y < height; ++y) {
            for (int x = width; x < pitch; ++x) {
                if (At(x, y) != kSentinel) return false;
            }
        }
        return true;
    }
};

std::uint32_t SurfaceAt(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                  y * s.pitch)[x];
}

struct Case {
    int srcWidth, srcHeight, dstWidth, dstHeight;
};

std::string NameOf(const Case& c) {
    return std::to_string(c.srcWidth) + "x" + std::to_string(c.srcHeight) + " to " +
           std::to_string(c.dstWidth) + "x" + std::to_string(c.dstHeight);
}

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {1, 1, 1, 1},   {1, 1, 5, 3},     {1, 7, 4, 11},    {9, 1, 20, 2},  {1, 9, 1, 4},
        {17, 5, 1, 1},  {40, 30, 13, 9},  {64, 64, 32, 32}, {5, 4, 37, 29}, {2, 2, 16, 16},
        {13, 7, 29, 3}, {33, 17, 33, 17}, {31, 9, 7, 40},
    };
    // The pop: a button's picture from half its size to a little over it, a pixel at a time.
    for (int width = 90; width <= 192; ++width) cases.push_back({180, 96, width, width * 96 / 180});
    return cases;
}

const PixelPath kPaths[] = {PixelPath::Plain, PixelPath::Sse2, PixelPath::Avx2};
const char* PathName(PixelPath path) {
    return path == PixelPath::Plain ? "plain" : path == PixelPath::Sse2 ? "sse2" : "avx2";
}

TEST(PixelStretch, MatchesSdlSoftStretchLinearOnEveryPath) {
    std::mt19937 random(20261225);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(NameOf(c));
        Rows from(c.srcWidth, c.srcHeight, 3);
        SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, c.srcWidth, c.srcHeight, 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
        SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, c.dstWidth, c.dstHeight, 32,
                                                           SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(src && expected);
        for (int y = 0; y < c.srcHeight; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(src->pixels) +
                                                         y * src->pitch);
            for (int x = 0; x < c.srcWidth; ++x) row[x] = from.At(x, y) = random();
        }
        ASSERT_EQ(SDL_SoftStretchLinear(src.get(), nullptr, expected.get(), nullptr), 0);

        Rows plain(c.dstWidth, c.dstHeight, 5);
        for (const PixelPath path : kPaths) {
            if (!PixelPathRuns(path)) continue;
            SCOPED_TRACE(PathName(path));
            Rows onto(c.dstWidth, c.dstHeight, 5);
            StretchPixelsOn(path, onto.Pixels(), onto.pitch, c.dstWidth, c.dstHeight, from.Pixels(),
                            from.pitch, c.srcWidth, c.srcHeight);
            ASSERT_TRUE(onto.GapUntouched());
            ASSERT_TRUE(from.GapUntouched());
            if (path == PixelPath::Plain) plain = onto;
            ASSERT_EQ(onto.store, plain.store) << "differs from the plain path";
            for (int y = 0; y < c.dstHeight; ++y) {
                for (int x = 0; x < c.dstWidth; ++x) {
                    ASSERT_EQ(onto.At(x, y), SurfaceAt(*expected, x, y))
                        << std::hex << "at " << std::dec << x << ", " << y;
                }
            }
        }
    }
}

TEST(PixelStretch, NothingToDrawTouchesNothing) {
    Rows from(4, 4, 2);
    for (const PixelPath path : kPaths) {
        Rows onto(4, 4, 2);
        StretchPixelsOn(path, onto.Pixels(), onto.pitch, 0, 4, from.Pixels(), from.pitch, 4, 4);
        StretchPixelsOn(path, onto.Pixels(), onto.pitch, 4, 0, from.Pixels(), from.pitch, 4, 4);
        StretchPixelsOn(path, onto.Pixels(), onto.pitch, 4, 4, from.Pixels(), from.pitch, 0, 4);
        for (const std::uint32_t p : onto.store) EXPECT_EQ(p, kSentinel) << PathName(path);
    }
}

}  // namespace
}  // namespace ww::render
