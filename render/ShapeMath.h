#pragma once

// What the shape and icon rasterisers share: colours mixed premultiplied, packed to straight-
// alpha ARGB8888, and signed distances (negative inside) to boxes and polygons.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace ww::render::shape {

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Colours are mixed premultiplied, so a fade into a transparent colour does not darken.
struct Premul {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

inline Premul Premultiply(const Color& c) {
    const float a = Clamp01(c.a);
    return {Clamp01(c.r) * a, Clamp01(c.g) * a, Clamp01(c.b) * a, a};
}

inline Premul Mix(const Premul& from, const Premul& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

inline std::uint32_t ToByte(float v) {
    return static_cast<std::uint32_t>(Clamp01(v) * 255.0f + 0.5f);
}

// Straight-alpha ARGB8888 of a premultiplied colour covering `coverage` of the pixel.
inline std::uint32_t Pack(const Premul& c, float coverage) {
    const std::uint32_t alpha = ToByte(c.a * coverage);
    if (alpha == 0) return 0;
    const float unmultiply = 1.0f / c.a;
    return (alpha << 24) | (ToByte(c.r * unmultiply) << 16) | (ToByte(c.g * unmultiply) << 8) |
           ToByte(c.b * unmultiply);
}

// Signed distances in pixels from a point relative to the shape's centre: negative inside.
inline float BoxDistance(float px, float py, float halfW, float halfH, float radius) {
    const float qx = std::fabs(px) - halfW + radius;
    const float qy = std::fabs(py) - halfH + radius;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    const float outside = (ox > 0.0f || oy > 0.0f) ? std::sqrt(ox * ox + oy * oy) : 0.0f;
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

struct Point {
    float x = 0.0f, y = 0.0f;
};

// The outline's edges with what the distance needs worked out once, not per pixel.
struct Polygon {
    struct Edge {
        float x, y, ex, ey, inverseLengthSquared;
    };
    std::vector<Edge> edges;

    Polygon() = default;
    explicit Polygon(const std::vector<Point>& v) {
        edges.reserve(v.size());
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float lengthSquared = ex * ex + ey * ey;
            edges.push_back({v[i].x, v[i].y, ex, ey, lengthSquared > 0 ? 1 / lengthSquared : 0});
        }
    }

    float Distance(float px, float py) const {
        float best = 3.4e38f;
        bool inside = false;
        for (const Edge& e : edges) {
            const float wx = px - e.x, wy = py - e.y;
            const float t =
                std::clamp((wx * e.ex + wy * e.ey) * e.inverseLengthSquared, 0.0f, 1.0f);
            const float bx = wx - e.ex * t, by = wy - e.ey * t;
            best = std::min(best, bx * bx + by * by);
            // Crossings of a ray to the right: odd means inside.
            const bool up = py >= e.y, down = py < e.y + e.ey;
            const bool left = e.ex * wy > e.ey * wx;
            if ((up && down && left) || (!up && !down && !left)) inside = !inside;
        }
        const float d = std::sqrt(best);
        return inside ? -d : d;
    }
};

}  // namespace ww::render::shape
