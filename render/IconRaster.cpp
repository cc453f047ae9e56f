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

constexpr int kMaxSidePx = 16384;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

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
    const IconPart* part;
    Premul colour;
    Rect reach;
    Polygon polygon;  // polygons: the outline's edges

    float Distance(Vec2 p) const {
        const IconPart& q = *part;
        switch (q.kind) {
            case IconPart::Kind::Line: {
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
                const float along = std::fmod(angle - q.from + 720.0f, 360.0f);
                if (along <= sweep) return fromRing - q.width / 2.0f;
                auto end = [&](float degrees) {
                    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
                    return Length(dx - q.radius * std::cos(r), dy - q.radius * std::sin(r));
                };
                return std::min(end(q.from), end(q.to)) - q.width / 2.0f;
            }
            case IconPart::Kind::Disc:
                return Length(p.x - q.centre.x, p.y - q.centre.y) - q.radius;
            case IconPart::Kind::Box:
                return BoxDistance(p.x - (q.box.x + q.box.w / 2.0f),
                                   p.y - (q.box.y + q.box.h / 2.0f), q.box.w / 2.0f, q.box.h / 2.0f,
                                   q.radius);
            case IconPart::Kind::Polygon:
                return polygon.Distance(p.x, p.y) - q.radius;
        }
        return 3.4e38f;
    }
};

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
    const float pixel = 1.0f / scale;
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
    for (int y = 0; y < outH; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
        const float dy = static_cast<float>(y) + 0.5f - cy;
        for (int x = 0; x < outW; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            // The pixel's centre in the unturned box, then in icon units around (50, 50).
            const float lx = dx * c + dy * sn, ly = -dx * sn + dy * c;
            Vec2 p{50.0f + lx / scale, 50.0f + ly / scale};
            if (sprite.mirrored) p.x = 100.0f - p.x;
            Premul acc;
            for (const Piece& piece : pieces) {
                if (!piece.reach.Contains(p)) continue;
                const float coverage = Clamp01(0.5f - piece.Distance(p) * scale);
                if (coverage <= 0.0f) continue;
                if (piece.part->cut) {
                    const float keep = 1.0f - coverage;
                    acc = {acc.r * keep, acc.g * keep, acc.b * keep, acc.a * keep};
                } else {
                    const Premul& s = piece.colour;
                    const float under = 1.0f - s.a * coverage;
                    acc = {s.r * coverage + acc.r * under, s.g * coverage + acc.g * under,
                           s.b * coverage + acc.b * under, s.a * coverage + acc.a * under};
                }
            }
            row[x] = acc.a > 0.0f ? Pack(acc, 1.0f) : 0u;
        }
    }
    return surface;
}

}  // namespace ww::render
