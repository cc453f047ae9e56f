#pragma once

// PNG pictures in and out, through libpng: the content's pictures, the window icon, screenshots
// and the pictures the tools make. Pixels are 32-bit ARGB words (0xAARRGGBB), straight alpha,
// row by row.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ww::image {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // width * height words
};

// Decodes a whole PNG file's bytes; nothing with `error` set when they are not a PNG, are
// damaged, or the picture is larger than the game decodes (RefusalOfSize).
std::optional<Pixels> DecodePng(std::span<const std::uint8_t> bytes, std::string* error);
// Reads and decodes a PNG file (at most kMaxFileBytes).
std::optional<Pixels> ReadPngFile(const std::filesystem::path& file, std::string* error);

// Writes `height` rows of `width` ARGB words, `pitchBytes` apart, as a PNG file.
bool WritePngFile(const std::filesystem::path& file, const std::uint32_t* argb, int width,
                  int height, int pitchBytes, std::string* error);

}  // namespace ww::image
