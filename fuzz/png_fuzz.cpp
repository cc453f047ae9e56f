// Any bytes give a picture of the size their header declares, or a refusal with a reason: never
// a crash, a read past the bytes or an allocation beyond the game's picture limits.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/ImageHeader.h"
#include "platform/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto pixels = ww::image::DecodePng(bytes, &error);
    if (!pixels) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const auto header = ww::image::PngSize(bytes);
    if (!header || header->width != pixels->width || header->height != pixels->height ||
        pixels->argb.size() != static_cast<std::size_t>(pixels->width) * pixels->height) {
        __builtin_trap();
    }
    return 0;
}
