// The opaque box of a picture lets the drawing skip whatever lies beneath it, so a box that takes
// in one pixel that is not fully opaque would show the wrong picture there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "render/OpaqueBox.h"
#include "render/Shapes.h"

namespace ww::render {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Reads a pixel as one 32-bit value whose top byte is alpha. The pitch counts bytes, so the row is
// found on a byte pointer before the cast to pixels.
int AlphaAt(const SDL_Surface& s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch;
    return static_cast<int>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
}

struct Case {
    std::string name;
    Sprite sprite;
    int width, height;
    float turn;          // degrees
    float leastCovered;  // of the surface's area; 0: the box must be empty
};

// With the default stroke, of zero width and zero alpha, a shape is its fill alone.
Sprite Shape(Sprite::Kind kind, Color fill, float radius = 0.0f, Color stroke = {0, 0, 0, 0},
             float strokeWidth = 0.0f) {
    Sprite s;
    s.kind = kind;
    s.fill = fill;
    // The second fill colour takes the alpha of the first, so a card at 0.94 is see-through in
    // both colours and no part of its fill counts as opaque.
    s.fillBottom = Color::Hex(0xFFF1E0, fill.a);
    s.cornerRadius = radius;
    s.stroke = stroke;
    s.strokeWidth = strokeWidth;
    return s;
}

// Two demands pull against each other: one pixel below 255 inside the box fails, and so does a box
// that covers too little. Without the second, a function that returned an empty box each time
// would pass.
TEST(OpaqueBox, HoldsOnlyOpaquePixelsAndMostOfAnOpaqueShape) {
    const Color solid = Color::Hex(0xFFB45E);
    const Color peach = Color::Hex(0xF2B8A0);
    const Case cases[] = {
        {"square box", Shape(Sprite::Kind::RoundBox, solid), 120, 80, 0.0f, 1.0f},
        {"rounded box with a stroke", Shape(Sprite::Kind::RoundBox, solid, 24, peach, 4), 178, 139,
         0.0f, 0.6f},
        {"corners as round as the box", Shape(Sprite::Kind::RoundBox, solid, 200), 160, 90, 0.0f,
         0.3f},
        {"disc", Shape(Sprite::Kind::Circle, solid), 100, 140, 0.0f, 0.3f},
        {"star", Shape(Sprite::Kind::Star, solid), 120, 120, 0.0f, 0.02f},
        {"turned box", Shape(Sprite::Kind::RoundBox, solid, 10), 150, 70, 33.0f, 0.1f},
        {"see-through card", Shape(Sprite::Kind::RoundBox, {1, 1, 1, 0.94f}, 24), 178, 139, 0.0f,
         0.0f},
        {"ring", Shape(Sprite::Kind::Ring, solid, 0, solid, 6), 120, 120, 0.0f, 0.0f},
        {"too small to matter", Shape(Sprite::Kind::RoundBox, solid, 4), 30, 30, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A turned picture can be larger than the width and height asked for, so the checks below
        // measure against the surface, not the case.
        SurfacePtr surface(c.turn == 0.0f
                               ? RasterizeShape(c.sprite, c.width, c.height, 1.0f)
                               : RasterizeTurnedShape(c.sprite, c.width, c.height, 1.0f, c.turn));
        ASSERT_TRUE(surface);
        const SDL_Rect box = OpaqueBox(*surface);
        // These bounds are asserted, not expected, because the loop below reads pixels straight
        // from memory.
        ASSERT_GE(box.x, 0);
        ASSERT_GE(box.y, 0);
        ASSERT_LE(box.x + box.w, surface->w);
        ASSERT_LE(box.y + box.h, surface->h);
        int leaks = 0;
        for (int y = box.y; y < box.y + box.h; ++y) {
            for (int x = box.x; x < box.x + box.w; ++x) leaks += AlphaAt(*surface, x, y) != 255;
        }
        EXPECT_EQ(leaks, 0) << "in " << box.x << ", " << box.y << ", " << box.w << " x " << box.h;
        // Negative sides are clamped one by one, since two of them multiplied would pass for a
        // covered area.
        const float covered = static_cast<float>(std::max(0, box.w) * std::max(0, box.h)) /
                              static_cast<float>(surface->w * surface->h);
        if (c.leastCovered > 0.0f) {
            EXPECT_GE(covered, c.leastCovered);
        } else {
            // An exact comparison holds here: an empty box gives 0 divided by a positive area.
            EXPECT_EQ(covered, 0.0f);
        }
    }
}

}  // namespace
}  // namespace ww::render
