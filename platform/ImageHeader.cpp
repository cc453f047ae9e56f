/*
 * Reads a picture's dimensions from the first 24 bytes of a PNG and decides whether that size may
 * be decoded, so both answers come before any pixels are unpacked. PngSize vouches only for the
 * header: a zero side passes it and is turned away by RefusalOfSize, which the caller has to ask
 * separately.
 */
#include "platform/ImageHeader.h"

#include <array>
#include <cstring>

namespace ww::image {
namespace {

// Each byte is widened before its shift; left as a promoted int, 0x80 or more shifted by 24 would
// reach the sign bit.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

std::optional<Size> PngSize(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                               '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk first: length 13, type, width, height.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature.data(), 8) != 0 ||
        BigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(bytes.data() + 16);
    const std::uint32_t height = BigEndian32(bytes.data() + 20);
    // PNG limits both to 2^31 - 1; anything larger is no PNG.
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

std::string RefusalOfSize(Size size) {
    const std::string dims = std::to_string(size.width) + " x " + std::to_string(size.height);
    if (size.width <= 0 || size.height <= 0) return "has no pixels (" + dims + ")";
    if (size.width > kMaxSidePx || size.height > kMaxSidePx) {
        return "is " + dims + " px, over " + std::to_string(kMaxSidePx) + " px a side";
    }
    // The sides may each be allowed and the area still too large: 4096 x 4096 is exactly the limit
    // of 16777216 and passes, 4097 x 4096 does not.
    if (static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height) >
        kMaxPixels) {
        return "is " + dims + " px, over " + std::to_string(kMaxPixels) + " pixels";
    }
    return {};
}

}  // namespace ww::image
