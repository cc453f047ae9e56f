#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace ww::image {

// The largest picture the game decodes: a side of 16384 px like every other surface, and at
// most 64 MB of pixels once decoded (four bytes a pixel).
inline constexpr int kMaxSidePx = 16384;
inline constexpr std::uint64_t kMaxPixels = 16u << 20;
// A PNG file larger than this is refused before it is read.
inline constexpr std::size_t kMaxFileBytes = 32u << 20;

struct Size {
    int width = 0;
    int height = 0;
};

// The width and height from a PNG's header (its signature and IHDR chunk), without decoding;
// nothing when the bytes do not begin like a PNG.
std::optional<Size> PngSize(std::span<const std::uint8_t> bytes);

// Empty when a picture of this size may be decoded, else why not.
std::string RefusalOfSize(Size size);

}  // namespace ww::image
