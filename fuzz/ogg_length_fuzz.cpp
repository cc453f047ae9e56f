// Any bytes give a clip length that is a number from 0 up to what the bytes can carry.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/OggLength.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const float seconds = ww::audio::OggLengthOfBytes(std::span<const std::uint8_t>(data, size));
    // At most 4096 samples a packet of at least one byte, at a rate of at least 1 Hz.
    if (!std::isfinite(seconds) || seconds < 0.0f || seconds > 4096.0f * static_cast<float>(size))
        __builtin_trap();
    return 0;
}
