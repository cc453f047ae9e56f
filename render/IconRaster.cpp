/*
 * Draws an icon by measuring how far points of the output surface lie from each part's edge.
 * RasterizeIcon turns the parts into Pieces with a premultiplied colour and a bounding box, walks
 * the surface in small tiles, classes each part by one distance at the tile's centre, and samples
 * single pixels only where an edge may pass. Parts composite in list order, so a later part lies
 * over earlier ones and a cut part erases only what came before it.
 */
#include "render/IconRaster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Icon.h"
#include "render/ShapeMath.h"
#include "render/Shapes.h"

namespace ww::render {

namespace {

using namespace shape;

// Applies to the turned surface as well as the requested box: a 16384 square turned by 45 degrees
// would need about 23170 pixels a side and is refused.
constexpr int kMaxSidePx = 16384;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Projects p onto the segment and clamps t to 0..1, so past an end the distance is to that end,
// which gives strokes round caps. From (0,0) to (10,0), the point (13,4) has t = 1.3, clamped to
// 1, and a distance of 5. A segment of no length takes t = 0 instead of dividing by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float wx = p.x - a.x, wy = p.y - a.y;
    const float lengthSquared = ex * ex + ey * ey;
    const float t =
        lengthSquared > 0 ? std::clamp((wx * ex + wy * ey) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length(wx - ex * t, wy - ey * t);
}

// One part ready to be sampled: its distance in icon units, its colour, and the box outside
// which it cannot touch a pixel.
struct Piece {
    // Borrowed from the sprite's icon, which must outlive the piece.
    const IconPart* part;
    Premul colour;
    Rect reach;
    Polygon polygon;  // polygons: the outline's edges

    // Negative inside the part, zero on its edge, positive outside, in icon units; callers
    // multiply by the scale before comparing with pixels.
    float Distance(Vec2 p) const {
        const IconPart& q = *part;
        switch (q.kind) {
            case IconPart::Kind::Line: {
                // A line with fewer than two points keeps this value and so covers nothing.
                float best = 3.4e38f;
                for (size_t i = 0; i + 1 < q.points.size(); ++i) {
                    best = std::min(best, SegmentDistance(p, q.points[i], q.points[i + 1]));
                }
                return best - q.width / 2.0f;
            }
            case IconPart::Kind::Arc: {
                const float dx = p.x - q.centre.x, dy = p.y - q.centre.y;
                const float sweep = q.to - q.from;
                const float fromRing = std::fabs(Length(dx, dy) - q.radius);
                if (sweep >= 360.0f) return fromRing - q.width / 2.0f;
                // Degrees clockwise from three o'clock, with y pointing down.
                const float angle = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
                // How far past the start the point lies, in 0..360. The 720 keeps fmod's argument
                // from going negative for usual starts: with from = 270, a point straight up has
                // angle -90, giving 360 and so 0, the very start.
                const float along = std::fmod(angle - q.from + 720.0f, 360.0f);
                if (along <= sweep) return fromRing - q.width / 2.0f;
                auto end = [&](float degrees) {
                    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
                    return Length(dx - q.radius * std::cos(r), dy - q.radius * std::sin(r));
                };
                // Outside the sweep the nearest point of the arc is one of its two ends, which
                // rounds them off.
                return std::min(end(q.from), end(q.to)) - q.width / 2.0f;
            }
            case IconPart::Kind::Disc:
                return Length(p.x - q.centre.x, p.y - q.centre.y) - q.radius;
            case IconPart::Kind::Box:
                return BoxDistance(p.x - (q.box.x + q.box.w / 2.0f),
                                   p.y - (q.box.y + q.box.h / 2.0f), q.box.w / 2.0f, q.box.h / 2.0f,
                                   q.radius);
            case IconPart::Kind::Polygon:
                // The radius moves the edge outwards, so ReachOf has to add it too.
                return polygon.Distance(p.x, p.y) - q.radius;
        }
        return 3.4e38f;
    }
};

// Must never be smaller than what Distance describes, or the tile test would cut the part off. A
// line from (20,50) to (80,50) of width 10 with margin 1 grows by 6 and gives {14, 44, 72, 12}.
Rect ReachOf(const IconPart& q, float margin) {
    float x0 = 3.4e38f, y0 = 3.4e38f, x1 = -3.4e38f, y1 = -3.4e38f;
    auto take = [&](float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    switch (q.kind) {
        case IconPart::Kind::Line:
        case IconPart::Kind::Polygon:
            for (const Vec2& p : q.points) take(p.x, p.y);
            margin += q.kind == IconPart::Kind::Line ? q.width / 2.0f : q.radius;
            break;
        case IconPart::Kind::Arc:
        // An arc takes the box of its whole circle whatever its sweep: sometimes larger than
        // needed, never too small.
        case IconPart::Kind::Disc:
            take(q.centre.x - q.radius, q.centre.y - q.radius);
            take(q.centre.x + q.radius, q.centre.y + q.radius);
            if (q.kind == IconPart::Kind::Arc) margin += q.width / 2.0f;
            break;
        case IconPart::Kind::Box:
            take(q.box.x, q.box.y);
            take(q.box.x + q.box.w, q.box.y + q.box.h);
            break;
    }
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

}  // namespace

SDL_Surface* RasterizeIcon(const Sprite& sprite, int widthPx, int heightPx, float rotationDegrees) {
    if (sprite.kind != Sprite::Kind::Icon || !sprite.icon) return nullptr;
    if (widthPx <= 0 || heightPx <= 0 || widthPx > kMaxSidePx || heightPx > kMaxSidePx) {
        return nullptr;
    }
    // A NaN or infinite angle counts as unturned, and so does any whole number of turns.
    const bool turned =
        std::isfinite(rotationDegrees) && std::fmod(rotationDegrees, 360.0f) != 0.0f;
    int outW = widthPx, outH = heightPx;
    if (turned) RotatedSize(widthPx, heightPx, rotationDegrees, &outW, &outH);
    if (outW > kMaxSidePx || outH > kMaxSidePx) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);

    // Pixels per icon unit, and a pixel's reach in units for the soft edge.
    const float scale = static_cast<float>(std::min(widthPx, heightPx)) / 100.0f;
    // In a 50 pixel box the scale is 0.5 and a pixel is 2 units. The soft edge reaches half a
    // pixel outwards, so one pixel of margin in ReachOf holds it.
    const float pixel = 1.0f / scale;
    // Written as a negated comparison so that a NaN alpha also falls back to the icon's own ink.
    const bool ownInk = !(sprite.fill.a > 0.0f);
    const Premul ink = Premultiply(ownInk ? sprite.icon->ink : sprite.fill);
    std::vector<Piece> pieces;
    pieces.reserve(sprite.icon->parts.size());
    for (const IconPart& part : sprite.icon->parts) {
        Piece piece{&part, part.ink ? ink : Premultiply(part.color), ReachOf(part, pixel), {}};
        if (part.kind == IconPart::Kind::Polygon) {
            std::vector<Point> outline;
            for (const Vec2& p : part.points) outline.push_back({p.x, p.y});
            piece.polygon = Polygon(outline);
        }
        pieces.push_back(std::move(piece));
    }

    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float c = turned ? std::cos(radians) : 1.0f, sn = turned ? std::sin(radians) : 0.0f;
    const float cx = outW / 2.0f, cy = outH / 2.0f;
    // A pixel's centre in the unturned box, then in icon units around (50, 50).
    auto toIcon = [&](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        // Turns the output pixel back by the angle to find what it shows. At 90 degrees and scale
        // 1, a pixel 10 to the right of the centre maps to (50, 40), the point above the middle,
        // which a clockwise turn brings to the right.
        Vec2 p{50.0f + (dx * c + dy * sn) / scale, 50.0f + (-dx * sn + dy * c) / scale};
        // Flipped after the turn is undone, so the mirror acts on the upright icon and the
        // direction of the turn stays the same.
        if (sprite.mirrored) p.x = 100.0f - p.x;
        return p;
    };
    auto composite = [&](Premul acc, const Piece& piece, float coverage) -> Premul {
        // A cut part's colour is not used: it scales down all four premultiplied channels alike,
        // so a coverage of 0.25 keeps three quarters of what lies beneath.
        if (piece.part->cut) {
            const float keep = 1.0f - coverage;
            return {acc.r * keep, acc.g * keep, acc.b * keep, acc.a * keep};
        }
        const Premul& s = piece.colour;
        const float under = 1.0f - s.a * coverage;
        return {s.r * coverage + acc.r * under, s.g * coverage + acc.g * under,
                s.b * coverage + acc.b * under, s.a * coverage + acc.a * under};
    };
    // The pitch is in bytes and may exceed the row's pixels, so rows are stepped through a byte
    // pointer.
    auto rowOf = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
    };

    // Every distance here is exact, so it changes by at most one pixel a pixel: one sample at
    // a tile's centre tells which parts miss the tile, which cover it whole, and which cross
    // it. Only the crossing ones are sampled pixel by pixel.
    constexpr int kTile = 8;
    enum class Touch { Misses, Covers, Crosses };
    std::vector<Touch> touch(pieces.size());
    for (int ty = 0; ty < outH; ty += kTile) {
        const int y1 = std::min(ty + kTile, outH);
        for (int tx = 0; tx < outW; tx += kTile) {
            const int x1 = std::min(tx + kTile, outW);
            const Vec2 centre = toIcon((tx + x1) / 2.0f, (ty + y1) / 2.0f);
            // From the tile's centre to its farthest pixel centre: 3.5 each way in a full tile,
            // about 4.95. Tiles clipped at the right or bottom use their own smaller size.
            const float reach = std::hypot((x1 - tx - 1) / 2.0f, (y1 - ty - 1) / 2.0f);
            bool crossed = false;
            Premul solid;
            const float around = reach / scale;
            for (size_t i = 0; i < pieces.size(); ++i) {
                const Rect& r = pieces[i].reach;
                if (centre.x < r.x - around || centre.y < r.y - around ||
                    centre.x > r.x + r.w + around || centre.y > r.y + r.h + around) {
                    touch[i] = Touch::Misses;  // far from the part's box: no distance needed
                    continue;
                }
                const float d = pieces[i].Distance(centre) * scale;
                // The half pixel matches the coverage formula below, which gives exactly 0 or 1
                // beyond it, so skipping the samples changes no pixel. In a full tile a part
                // misses from about 5.45 pixels outwards and covers from 5.45 inwards.
                touch[i] = d - reach >= 0.5f    ? Touch::Misses
                           : d + reach <= -0.5f ? Touch::Covers
                                                : Touch::Crosses;
                crossed = crossed || touch[i] == Touch::Crosses;
                // Used only if no part crosses the tile; otherwise each pixel composites from the
                // start.
                if (touch[i] == Touch::Covers) solid = composite(solid, pieces[i], 1.0f);
            }
            if (!crossed) {
                const std::uint32_t packed = solid.a > 0.0f ? Pack(solid, 1.0f) : 0u;
                for (int y = ty; y < y1; ++y) std::fill(rowOf(y) + tx, rowOf(y) + x1, packed);
                continue;
            }
            for (int y = ty; y < y1; ++y) {
                std::uint32_t* row = rowOf(y);
                for (int x = tx; x < x1; ++x) {
                    const Vec2 p = toIcon(x + 0.5f, y + 0.5f);
                    Premul acc;
                    for (size_t i = 0; i < pieces.size(); ++i) {
                        if (touch[i] == Touch::Misses) continue;
                        // Coverage falls from 1 to 0 over the pixel centred on the edge: a
                        // distance of 0 gives 0.5, and 0.2 pixels outside gives 0.3.
                        const float coverage = touch[i] == Touch::Covers
                                                   ? 1.0f
                                                   : Clamp01(0.5f - pieces[i].Distance(p) * scale);
                        if (coverage > 0.0f) acc = composite(acc, pieces[i], coverage);
                    }
                    row[x] = acc.a > 0.0f ? Pack(acc, 1.0f) : 0u;
                }
            }
        }
    }
    return surface;
}

}  // namespace ww::render
