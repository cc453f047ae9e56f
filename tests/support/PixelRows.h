#pragma once

// For the pixel kernels' tests: rows of pixels with room around them that no kernel may touch,
// and the instruction sets the kernels come in.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/PixelBlend.h"

namespace ww::test {

inline constexpr std::uint32_t kSentinel = 0xDEADBEEFu;

// Rows held apart by a gap, one pixel off the vector's alignment (as a picture cut out of a
// larger one lies), with a gap after the last row too.
struct PixelRows {
    int width, height, pitch;
    std::vector<std::uint32_t> store;
    PixelRows(int w, int h, int gap)
        : width(w),
          height(h),
          pitch(w + gap),
          store(static_cast<std::size_t>(1 + pitch * h + gap), kSentinel) {}
    std::uint32_t* Pixels() { return store.data() + 1; }
    std::uint32_t& At(int x, int y) { return Pixels()[y * pitch + x]; }
    // `from` is width x height pixels, row after row.
    void Fill(const std::vector<std::uint32_t>& from) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                At(x, y) = from[static_cast<std::size_t>(y * width + x)];
        }
    }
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

// A 32-bit surface's pixel.
inline std::uint32_t PixelAt(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                  y * s.pitch)[x];
}

inline constexpr render::PixelPath kPixelPaths[] = {
    render::PixelPath::Plain, render::PixelPath::Sse2, render::PixelPath::Avx2};
inline const char* PixelPathName(render::PixelPath path) {
    return path == render::PixelPath::Plain  ? "plain"
           : path == render::PixelPath::Sse2 ? "sse2"
                                             : "avx2";
}

}  // namespace ww::test
