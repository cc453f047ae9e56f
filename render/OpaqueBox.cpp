/*
 * Finds a rectangle of pixels with alpha 255 by reading the surface directly. A surface opaque
 * throughout is taken whole; otherwise the opaque runs through the centre give a first box, and a
 * binary search finds how far to shrink it.
 */
#include "render/OpaqueBox.h"

#include <algorithm>
#include <cstddef>

namespace ww::render {

namespace {

// Pictures smaller than this hide too little beneath them to be worth searching.
constexpr int kSmallestSolidArea = 64 * 64;

}  // namespace

SDL_Rect OpaqueBox(SDL_Surface& surface, bool search) {
    SDL_Rect none{0, 0, 0, 0};
    // The lock is tried last, so an early return never leaves the surface locked; past this point
    // the one exit unlocks it.
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || surface.w <= 0 || surface.h <= 0 ||
        SDL_LockSurface(&surface) != 0) {
        return none;
    }
    const auto solid = [&surface](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + static_cast<size_t>(y) * surface.pitch);
        return (row[x] >> 24) == 0xFF;
    };
    const auto allSolid = [&solid](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (!solid(x, y)) return false;
            }
        }
        return true;
    };
    SDL_Rect box = none;
    if (allSolid(0, 0, surface.w, surface.h)) {
        box = SDL_Rect{0, 0, surface.w, surface.h};
    } else if (search && surface.w * surface.h >= kSmallestSolidArea &&
               solid(surface.w / 2, surface.h / 2)) {
        const int cx = surface.w / 2, cy = surface.h / 2;
        // Right and bottom are exclusive, so the box starts as the centre pixel alone, already
        // known to be opaque.
        int left = cx, right = cx + 1, top = cy, bottom = cy + 1;
        while (left > 0 && solid(left - 1, cy)) --left;
        while (right < surface.w && solid(right, cy)) ++right;
        while (top > 0 && solid(cx, top - 1)) --top;
        while (bottom < surface.h && solid(cx, bottom)) ++bottom;
        // The smallest inset that leaves only opaque pixels; at the largest, only the centre.
        int low = 0, high = std::min(right - left, bottom - top) / 2;
        // The clamps keep the centre pixel inside: with left = 40, cx = 50 and d = 20, the left
        // side stops at 50.
        const auto fits = [&](int d) {
            return allSolid(std::min(left + d, cx), std::min(top + d, cy),
                            std::max(right - d, cx + 1), std::max(bottom - d, cy + 1));
        };
        // A larger inset gives a box within the smaller one's, so once an inset fits, all larger
        // ones do.
        while (low < high) {
            const int mid = (low + high) / 2;
            if (fits(mid)) {
                high = mid;
            } else {
                low = mid + 1;
            }
        }
        // The search may end on the starting high, which it never tested; if that fails, the
        // result stays empty.
        if (fits(low)) {
            const int l = std::min(left + low, cx), t = std::min(top + low, cy);
            box = SDL_Rect{l, t, std::max(right - low, cx + 1) - l,
                           std::max(bottom - low, cy + 1) - t};
        }
    }
    SDL_UnlockSurface(&surface);
    return box;
}

}  // namespace ww::render
