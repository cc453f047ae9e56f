#pragma once

// Hash mixing for the texture caches' keys.

#include <cstdint>
#include <cstring>

#include "platform/Geometry.h"

namespace ww::render {

inline std::uint64_t MixHash(std::uint64_t seed, std::uint64_t value) {
    seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
    return seed;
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
