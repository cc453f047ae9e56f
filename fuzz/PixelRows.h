#pragma once

// For the pixel kernels' fuzz targets: the input read a byte at a time, and rows of pixels with
// exactly the room they need.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ww::fuzz {

struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    // The next byte; 0 once the input is used up.
    std::uint8_t Byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
};

// Exactly as many pixels as the rows need, so a step past the last one is an ASan report.
inline std::vector<std::uint32_t> RowBuffer(int offset, int pitch, int width, int height) {
    return std::vector<std::uint32_t>(
        static_cast<std::size_t>(offset + pitch * (height - 1) + width));
}

}  // namespace ww::fuzz
