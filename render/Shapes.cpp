/*
 * Draws a shape sprite into a new ARGB8888 surface by turning the signed distance from a pixel
 * centre to the outline into colour and coverage. RasterizeShape is the unturned case of
 * RasterizeTurnedShape, which passes icons on, works out the row fills and the stroke once, then
 * walks the surface in 8-pixel tiles. A turned shape gets the larger box from RotatedSize, and its
 * pixels are mapped back into the unturned frame, so both cases share the same distance and
 * shading code.
 */
#include "render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "render/IconRaster.h"
#include "render/ShapeMath.h"

namespace ww::render {

namespace {

using namespace shape;

// Larger than any texture a GPU takes; a size beyond it is a caller's mistake, not a picture.
constexpr int kMaxSidePx = 16384;
constexpr float kInnerStarRadius = 0.45f;
constexpr float kRingShareOfSide = 0.12f;

// Exact for a circle; for an ellipse the first-order estimate f / |grad f|, which is what the
// one-pixel edge and thin strokes need.
float EllipseDistance(float px, float py, float halfW, float halfH) {
    if (std::fabs(halfW - halfH) < 1e-3f) return std::sqrt(px * px + py * py) - halfW;
    const float ux = px / halfW, uy = py / halfH;
    const float k0 = std::sqrt(ux * ux + uy * uy);
    const float vx = ux / halfW, vy = uy / halfH;
    const float k1 = std::sqrt(vx * vx + vy * vy);
    // At the centre both lengths vanish and the quotient would be 0/0; the nearest edge is half
    // the smaller side away.
    if (k1 < 1e-6f) return -std::min(halfW, halfH);
    // Example with half sides 20 and 10 at (22, 0): k0 = 1.1, k1 = 0.055, so 1.1 * 0.1 / 0.055 = 2
    // pixels outside.
    return k0 * (k0 - 1.0f) / k1;
}

// A star polygon whose tips touch a box of halfW x halfH around the origin.
std::vector<Point> StarOutline(int points, float halfW, float halfH) {
    const int tips = std::clamp(points, 3, 64);
    std::vector<Point> unit;
    unit.reserve(static_cast<size_t>(tips) * 2);
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    for (int i = 0; i < tips * 2; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards; even steps are tips, odd
        // ones the notches between them.
        const float angle = -std::numbers::pi_v<float> / 2.0f +
                            static_cast<float>(i) * std::numbers::pi_v<float> / tips;
        const float radius = (i % 2 == 0) ? 1.0f : kInnerStarRadius;
        const Point p{radius * std::cos(angle), radius * std::sin(angle)};
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        unit.push_back(p);
    }
    // The unit star is not centred on its own box: with five tips y runs from -1 to about 0.81. It
    // is therefore recentred before scaling. At least three tips keep both spans above zero for
    // the divisions.
    const float midX = (minX + maxX) / 2.0f, midY = (minY + maxY) / 2.0f;
    const float scaleX = 2.0f * halfW / (maxX - minX), scaleY = 2.0f * halfH / (maxY - minY);
    for (Point& p : unit) p = {(p.x - midX) * scaleX, (p.y - midY) * scaleY};
    return unit;
}

}  // namespace

void RotatedSize(int widthPx, int heightPx, float rotationDegrees, int* outWidth, int* outHeight) {
    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const float w = static_cast<float>(widthPx), h = static_cast<float>(heightPx);
    // Whole pixels on both sides of the centre, plus one for the soft edge.
    *outWidth = std::max(1, 2 * static_cast<int>(std::ceil((w * c + h * s) / 2.0f + 0.5f)));
    *outHeight = std::max(1, 2 * static_cast<int>(std::ceil((w * s + h * c) / 2.0f + 0.5f)));
    // The box keeps the parity of the unturned size. Width 11 at 0 degrees gives ceil(5.5 + 0.5) =
    // 6, doubled 12, less one 11.
    if ((widthPx & 1) != 0) --*outWidth;  // keeps an odd-sized unturned shape on whole pixels
    if ((heightPx & 1) != 0) --*outHeight;
}

SDL_Surface* RasterizeShape(const Sprite& sprite, int widthPx, int heightPx, float pixelsPerUnit) {
    return RasterizeTurnedShape(sprite, widthPx, heightPx, pixelsPerUnit, 0.0f);
}

SDL_Surface* RasterizeTurnedShape(const Sprite& sprite, int widthPx, int heightPx,
                                  float pixelsPerUnit, float rotationDegrees) {
    using Kind = Sprite::Kind;
    const Kind kind = sprite.kind;
    if (kind == Kind::Icon) return RasterizeIcon(sprite, widthPx, heightPx, rotationDegrees);
    if (kind != Kind::RoundBox && kind != Kind::Circle && kind != Kind::Ring &&
        kind != Kind::Star) {
        return nullptr;
    }
    if (widthPx <= 0 || heightPx <= 0 || widthPx > kMaxSidePx || heightPx > kMaxSidePx) {
        return nullptr;
    }
    // A zero, negative, infinite or NaN scale counts as 1, so the radius and stroke below stay
    // usable.
    const float unit =
        (pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit)) ? pixelsPerUnit : 1.0f;
    // Whole turns count as unturned, so 360 degrees keeps the exact size asked for instead of the
    // larger turned box.
    const bool turned =
        std::isfinite(rotationDegrees) && std::fmod(rotationDegrees, 360.0f) != 0.0f;
    int outW = widthPx, outH = heightPx;
    if (turned) RotatedSize(widthPx, heightPx, rotationDegrees, &outW, &outH);
    // Checked again because turning enlarges the box: a 16384-pixel square at 45 degrees would
    // need over 23000 pixels a side.
    if (outW > kMaxSidePx || outH > kMaxSidePx) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);

    const float halfW = widthPx / 2.0f, halfH = heightPx / 2.0f;
    const float smaller = std::min(halfW, halfH);
    const float radius = std::clamp(sprite.cornerRadius * unit, 0.0f, smaller);
    const bool ring = kind == Kind::Ring;
    float stroke = std::max(0.0f, sprite.strokeWidth * unit);
    // `smaller` is half a side, hence the factor 2: a 100 x 60 ring gets 0.12 * 2 * 30 = 7.2
    // pixels.
    if (ring && stroke <= 0.0f) stroke = kRingShareOfSide * 2.0f * smaller;

    const Premul top = Premultiply(sprite.fill);
    const Premul bottom = Premultiply(sprite.fillBottom);
    const Premul strokeColour = Premultiply(sprite.stroke);
    const bool ringInStroke = ring && strokeColour.a > 0.0f;
    const bool stroked = !ring && stroke > 0.0f && strokeColour.a > 0.0f;

    // A rounded star is the star shrunk by the radius and then grown by it again.
    const float starRounding =
        kind == Kind::Star ? std::clamp(sprite.cornerRadius * unit, 0.0f, smaller * 0.5f) : 0.0f;
    // The 0.5 floor matters only for a side of one pixel, where the shrunken star would otherwise
    // become thinner than that.
    const Polygon star(kind == Kind::Star
                           ? StarOutline(sprite.points, std::max(halfW - starRounding, 0.5f),
                                         std::max(halfH - starRounding, 0.5f))
                           : std::vector<Point>{});

    // Takes a point in the shape's unturned frame, with the origin at its centre. Circles and
    // rings share the default branch, the other kinds having been turned away above.
    auto distance = [&](float px, float py) {
        switch (kind) {
            case Kind::RoundBox:
                return BoxDistance(px, py, halfW, halfH, radius);
            case Kind::Star:
                return star.Distance(px, py) - starRounding;
            default:
                return EllipseDistance(px, py, halfW, halfH);
        }
    };

    // Each row's fill, and that fill packed for pixels wholly inside.
    std::vector<Premul> rowFill(static_cast<size_t>(heightPx));
    std::vector<std::uint32_t> rowSolid(static_cast<size_t>(heightPx));
    for (int y = 0; y < heightPx; ++y) {
        // Sampled at the row's centre: four rows mix 0.125, 0.375, 0.625 and 0.875 of the way, so
        // neither end colour appears pure in a gradient.
        rowFill[y] = Mix(top, bottom, (static_cast<float>(y) + 0.5f) / heightPx);
        rowSolid[y] = Pack(ringInStroke ? strokeColour : rowFill[y], 1.0f);
    }
    // Pixels this deep inside take the row's fill whole.
    const float solidDepth = -0.5f - (stroked ? stroke : 0.0f);
    // Turns a distance into a packed pixel for row `y` of the shape. Coverage is 0.5 - d, so it
    // falls from full to none over one pixel across the edge: d = 0.25 covers a quarter.
    auto shade = [&](float d, int y) -> std::uint32_t {
        if (ring) {
            // Folds the distance around the middle of the band, so both edges of the ring read as
            // 0. With a stroke of 6, d = -3 becomes -3, while d = 0 and d = -6 both become 0.
            d = std::fabs(d + stroke / 2.0f) - stroke / 2.0f;
            if (d >= 0.5f) return 0u;
            return d <= -0.5f ? rowSolid[y]
                              : Pack(ringInStroke ? strokeColour : rowFill[y], 0.5f - d);
        }
        if (d >= 0.5f) return 0u;
        if (d <= solidDepth) return rowSolid[y];
        if (stroked) {
            // The second soft edge, between stroke and fill, lies `stroke` inside the outline.
            // With a stroke of 3, d = -2.5 is all stroke, -3 half and half, -3.5 all fill.
            const Premul colour = Mix(strokeColour, rowFill[y], Clamp01(0.5f - (d + stroke)));
            return Pack(colour, Clamp01(0.5f - d));
        }
        return Pack(rowFill[y], Clamp01(0.5f - d));
    };
    // The pitch counts bytes and may exceed the row's pixels, so the step is taken on a byte
    // pointer before the cast.
    auto rowOf = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
    };
    // The estimate for an unequal ellipse is no true distance, so one sample cannot vouch for a
    // tile; such ellipses are shaded pixel by pixel.
    const bool exact =
        kind == Kind::RoundBox || kind == Kind::Star || std::fabs(halfW - halfH) < 1e-3f;
    constexpr int kTile = 8;

    if (turned) {
        // Each pixel's centre turned back into the shape's own frame; the fill follows the
        // shape's own top and bottom.
        const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians), sn = std::sin(radians);
        const float cx = outW / 2.0f, cy = outH / 2.0f;
        const bool flat =
            top.r == bottom.r && top.g == bottom.g && top.b == bottom.b && top.a == bottom.a;
        auto shadeLocal = [&](float lx, float ly) -> std::uint32_t {
            // Soft-edge pixels lie up to half a pixel outside the shape's rows, so the row is
            // clamped to stay within rowFill.
            const int y = std::clamp(static_cast<int>(ly + halfH), 0, heightPx - 1);
            return shade(distance(lx, ly), flat ? 0 : y);
        };
        for (int ty = 0; ty < outH; ty += kTile) {
            const int y1 = std::min(ty + kTile, outH);
            for (int tx = 0; tx < outW; tx += kTile) {
                const int x1 = std::min(tx + kTile, outW);
                if (exact) {
                    const float dx = (tx + x1) / 2.0f - cx, dy = (ty + y1) / 2.0f - cy;
                    // From the tile's centre to its farthest pixel centre: hypot(3.5, 3.5), about
                    // 4.95, for a full 8 x 8 tile.
                    const float reach = std::hypot((x1 - tx - 1) / 2.0f, (y1 - ty - 1) / 2.0f);
                    float d = distance(dx * c + dy * sn, -dx * sn + dy * c);
                    if (ring) d = std::fabs(d + stroke / 2.0f) - stroke / 2.0f;
                    // Only clear tiles are skipped here. Inside a turned shape the gradient slants
                    // across the tile, so one colour per surface row would not do.
                    if (d - reach >= 0.5f) {
                        for (int y = ty; y < y1; ++y) std::fill(rowOf(y) + tx, rowOf(y) + x1, 0u);
                        continue;
                    }
                }
                for (int y = ty; y < y1; ++y) {
                    std::uint32_t* row = rowOf(y);
                    const float dy = static_cast<float>(y) + 0.5f - cy;
                    for (int x = tx; x < x1; ++x) {
                        const float dx = static_cast<float>(x) + 0.5f - cx;
                        // The inverse turn. At 90 degrees clockwise a pixel one to the right of
                        // the centre maps to (0, -1), the shape's top side.
                        row[x] = shadeLocal(dx * c + dy * sn, -dx * sn + dy * c);
                    }
                }
            }
        }
        return surface;
    }

    // Where the distance is exact it changes by at most one pixel a pixel, so one sample at a
    // tile's centre tells whether the whole tile is clear or solid; only tiles on an edge are
    // shaded pixel by pixel.
    for (int ty = 0; ty < heightPx; ty += kTile) {
        const int y1 = std::min(ty + kTile, heightPx);
        for (int tx = 0; tx < widthPx; tx += kTile) {
            const int x1 = std::min(tx + kTile, widthPx);
            if (exact) {
                const float cx = (tx + x1) / 2.0f - halfW, cy = (ty + y1) / 2.0f - halfH;
                const float reach = std::hypot((x1 - tx - 1) / 2.0f, (y1 - ty - 1) / 2.0f);
                float d = distance(cx, cy);
                if (ring) d = std::fabs(d + stroke / 2.0f) - stroke / 2.0f;
                const bool clear = d - reach >= 0.5f;
                // With reach 4.95, a centre at d = -6 is solid without a stroke (-1.05 <= -0.5),
                // but not with a 3-pixel stroke, whose limit is -3.5.
                const bool solid = d + reach <= (ring ? -0.5f : solidDepth);
                if (clear || solid) {
                    for (int y = ty; y < y1; ++y) {
                        std::fill(rowOf(y) + tx, rowOf(y) + x1, clear ? 0u : rowSolid[y]);
                    }
                    continue;
                }
            }
            for (int y = ty; y < y1; ++y) {
                std::uint32_t* row = rowOf(y);
                const float py = static_cast<float>(y) + 0.5f - halfH;
                for (int x = tx; x < x1; ++x) {
                    row[x] = shade(distance(static_cast<float>(x) + 0.5f - halfW, py), y);
                }
            }
        }
    }
    return surface;
}

}  // namespace ww::render
