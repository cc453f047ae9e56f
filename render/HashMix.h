#pragma once

// Hash mixing for the texture caches' keys.

#include <cstdint>
#include <cstring>

#include "platform/Geometry.h"

namespace ww::render {

// A multiply and a shift carry every bit of the seed and the value into the high bits and back
// down. A plain shift-and-add combine let keys that differ only in small numbers (a part's size
// and its turn) meet, and two pictures that share a slot drive each other out every frame.
inline std::uint64_t MixHash(std::uint64_t seed, std::uint64_t value) {
    const std::uint64_t x = (seed ^ value) * 0x9E3779B97F4A7C15ull;
    return x ^ (x >> 29);
}

inline std::uint64_t MixFloat(std::uint64_t seed, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return MixHash(seed, bits);
}

inline std::uint64_t MixColor(std::uint64_t seed, const Color& c) {
    seed = MixFloat(seed, c.r);
    seed = MixFloat(seed, c.g);
    seed = MixFloat(seed, c.b);
    return MixFloat(seed, c.a);
}

}  // namespace ww::render
