/*
 * Draws sprites into small SDL surfaces and reads single pixels back to check the result of
 * RasterizeShape. A test builds a Sprite with Shape, changes the fields it is about, and passes it
 * to Rasterize, which owns the surface and checks its pixel format. The pixel readers depend on
 * that format, since they pick channels out of a 32-bit word by position. Expected values come
 * from geometry: a sampled pixel lies clearly inside or outside an edge unless the soft edge
 * itself is under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "render/Shapes.h"

namespace ww::render {
namespace {

// Lets a unique_ptr give surfaces back through SDL instead of delete; a null pointer never reaches
// it.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit pixels.
// Nothing checks x and y: callers must stay inside the surface.
std::uint32_t PixelAt(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}
int AlphaAt(const SDL_Surface* s, int x, int y) {
    return PixelAt(s, x, y) >> 24;
}
int RedAt(const SDL_Surface* s, int x, int y) {
    return (PixelAt(s, x, y) >> 16) & 0xFF;
}
int BlueAt(const SDL_Surface* s, int x, int y) {
    return PixelAt(s, x, y) & 0xFF;
}

// Both ends of the gradient get the same colour, so the shape is flat unless a test changes
// fillBottom afterwards.
Sprite Shape(Sprite::Kind kind, Color fill = Color::Hex(0xFF0000)) {
    Sprite s;
    s.kind = kind;
    s.fill = s.fillBottom = fill;
    return s;
}

// Takes ownership of the raw surface. The checks are EXPECT because a gtest ASSERT can't be used
// in a function that returns a value.
SurfacePtr Rasterize(const Sprite& sprite, int w, int h, float pixelsPerUnit = 1.0f) {
    SurfacePtr surface(RasterizeShape(sprite, w, h, pixelsPerUnit));
    EXPECT_TRUE(surface);
    if (surface) {
        EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    }
    return surface;
}

// Opaque runs met on a circle of `radius` around the centre: one per tip of a star.
int RunsAround(const SDL_Surface* s, float radius) {
    // Half-degree steps: at radius 48 the circle is about 302 px long, so samples are some 0.42 px
    // apart and a tip can't slip between two of them. The radius must stay below half of both
    // sides.
    const int steps = 720;
    int runs = 0;
    bool previous = false, first = false;
    for (int i = 0; i < steps; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * i / steps;
        const int x = static_cast<int>(s->w / 2.0f + radius * std::cos(angle));
        const int y = static_cast<int>(s->h / 2.0f + radius * std::sin(angle));
        const bool inside = AlphaAt(s, x, y) > 128;
        // The first sample has no predecessor, so it is only remembered; from then on a run is
        // counted where clear turns to opaque.
        if (i == 0)
            first = inside;
        else if (inside && !previous)
            ++runs;
        previous = inside;
    }
    // If the last sample is opaque too, the run wraps past angle 0 and its rise was already
    // counted. A circle that is opaque all round has no rise and gives 0.
    if (first && !previous) ++runs;  // a run that started exactly at angle 0
    return runs;
}

TEST(Shapes, CircleFillsItsCentreAndLeavesTheCornersClear) {
    const auto s = Rasterize(Shape(Sprite::Kind::Circle), 64, 64);
    EXPECT_EQ(PixelAt(s.get(), 32, 32), 0xFFFF0000u);
    // (8, 8) is the tight one: its centre lies 23.5 * 1.414 = 33.2 px from the middle, just
    // outside the radius of 32.
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {8, 8}}) {
        EXPECT_EQ(AlphaAt(s.get(), x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(AlphaAt(s.get(), 32, 1), 255);  // it touches the box
    EXPECT_EQ(AlphaAt(s.get(), 1, 32), 255);
}

TEST(Shapes, EdgesAreSoftAndKeepTheirColour) {
    const auto s = Rasterize(Shape(Sprite::Kind::Circle), 61, 61);
    int partial = 0;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const int a = AlphaAt(s.get(), x, y);
            if (a > 0 && a < 255) {
                ++partial;
                EXPECT_EQ(RedAt(s.get(), x, y), 255) << "straight alpha, not darkened";
            }
        }
    }
    // The circumference is about 192 px, so 60 is a loose lower bound.
    EXPECT_GT(partial, 60);  // about one pixel of edge all round
    // Along a diagonal the coverage rises without a jump bigger than one pixel's worth.
    for (int i = 5; i < 15; ++i) {
        // Compares order, not step size. With radius 30.5 the edge crosses the diagonal near i =
        // 9, inside the range walked.
        EXPECT_LE(AlphaAt(s.get(), i, i), AlphaAt(s.get(), i + 1, i + 1));
    }
}

TEST(Shapes, StarsHaveTheirNumberOfTips) {
    for (int points : {4, 5, 6, 7}) {
        Sprite star = Shape(Sprite::Kind::Star);
        star.points = points;
        const auto s = Rasterize(star, 120, 120);
        // Radius 48 has to pass between the notches and the tips, which reach 60; inside the
        // notches the whole circle would be opaque and count as 0.
        EXPECT_EQ(RunsAround(s.get(), 48.0f), points) << points;
        EXPECT_EQ(AlphaAt(s.get(), 60, 60), 255);
        EXPECT_GT(AlphaAt(s.get(), 59, 3), 100) << "the first tip points up to the edge";
    }
    // The point count is left at the Sprite's default, which the 5 below relies on.
    Sprite rounded = Shape(Sprite::Kind::Star);
    rounded.cornerRadius = 10.0f;
    const auto s = Rasterize(rounded, 120, 120);
    EXPECT_EQ(RunsAround(s.get(), 48.0f), 5);
    EXPECT_GT(AlphaAt(s.get(), 60, 1), 0);
    const auto sharp = Rasterize(Shape(Sprite::Kind::Star), 120, 120);
    // (56, 4) lies just left of the tip at x = 60, where a blunt tip is wider and covers more of
    // the pixel.
    EXPECT_GT(AlphaAt(s.get(), 56, 4), AlphaAt(sharp.get(), 56, 4)) << "a rounded tip is blunter";
}

TEST(Shapes, BoxCornersFollowTheRadiusInCanvasUnits) {
    Sprite box = Shape(Sprite::Kind::RoundBox);
    const auto square = Rasterize(box, 40, 20);
    EXPECT_EQ(AlphaAt(square.get(), 0, 0), 255);
    box.cornerRadius = 5.0f;  // 10 px at 2 px a unit
    const auto rounded = Rasterize(box, 40, 20, 2.0f);
    EXPECT_EQ(AlphaAt(rounded.get(), 0, 0), 0);
    // Tells units from pixels: the pixel's centre is 10.6 px from the arc's centre at (10, 10), so
    // it is clear. A radius of 5 px, left unscaled, would have covered it.
    EXPECT_EQ(AlphaAt(rounded.get(), 2, 2), 0);
    EXPECT_EQ(AlphaAt(rounded.get(), 20, 0), 255);
    box.cornerRadius = 500.0f;  // clamped: a pill, its ends half circles
    // Half the shorter side caps the radius at 10. (1, 10) is then about 8.5 px from the end's
    // centre and filled, while (1, 1) is 12 px away and clear.
    const auto pill = Rasterize(box, 40, 20);
    EXPECT_EQ(AlphaAt(pill.get(), 1, 10), 255);
    EXPECT_EQ(AlphaAt(pill.get(), 1, 1), 0);
}

TEST(Shapes, StrokeLiesInsideTheEdgeAndFillRunsTopToBottom) {
    Sprite box = Shape(Sprite::Kind::RoundBox, Color::Hex(0xFF0000));
    box.fillBottom = Color::Hex(0x0000FF);
    box.stroke = Color::Hex(0x00FF00);
    box.strokeWidth = 2.0f;
    const auto s = Rasterize(box, 40, 40, 2.0f);  // a 4 px stroke
    EXPECT_EQ(PixelAt(s.get(), 20, 1), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(s.get(), 38, 20), 0xFF00FF00u);
    // Row 6 is past the 4 px stroke and still near the top: over 40 rows the blend is about 16%
    // blue, or red 213 and blue 41. Row 33 mirrors it.
    EXPECT_GT(RedAt(s.get(), 20, 6), 200);
    EXPECT_LT(BlueAt(s.get(), 20, 6), 50);
    EXPECT_GT(BlueAt(s.get(), 20, 33), 200);
    EXPECT_LT(RedAt(s.get(), 20, 33), 50);
}

TEST(Shapes, RingIsOnlyItsOutline) {
    Sprite ring = Shape(Sprite::Kind::Ring, Color::Hex(0x0000FF));
    const auto s = Rasterize(ring, 100, 100);  // 12 px thick by default
    EXPECT_EQ(AlphaAt(s.get(), 50, 50), 0);
    EXPECT_EQ(AlphaAt(s.get(), 50, 20), 0);
    // Without a stroke the band takes the fill colour; row 6 is in the middle of its 12 px.
    EXPECT_EQ(PixelAt(s.get(), 50, 6), 0xFF0000FFu);
    EXPECT_EQ(AlphaAt(s.get(), 2, 2), 0);
    ring.stroke = Color::Hex(0x00FF00);
    ring.strokeWidth = 20.0f;
    const auto thick = Rasterize(ring, 100, 100);
    // Row 17 would be clear at the default thickness, so it shows that strokeWidth sets the band
    // and the stroke colour replaces the fill.
    EXPECT_EQ(PixelAt(thick.get(), 50, 17), 0xFF00FF00u);
}

// A refusal is a null result, so there is no surface to free. The cases are a kind that isn't a
// shape, an untouched Sprite, a zero or negative side, and a side of 1,048,576 px.
TEST(Shapes, OnlyShapesOfARealSizeAreRasterized) {
    EXPECT_EQ(RasterizeShape(Sprite::Emoji("🐟"), 10, 10, 1.0f), nullptr);
    EXPECT_EQ(RasterizeShape(Sprite{}, 10, 10, 1.0f), nullptr);
    EXPECT_EQ(RasterizeShape(Shape(Sprite::Kind::Circle), 0, 10, 1.0f), nullptr);
    EXPECT_EQ(RasterizeShape(Shape(Sprite::Kind::Circle), 10, -3, 1.0f), nullptr);
    EXPECT_EQ(RasterizeShape(Shape(Sprite::Kind::Circle), 1 << 20, 4, 1.0f), nullptr);
}

}  // namespace
}  // namespace ww::render
