#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace ww::audio {

// An Ogg file larger than this is no clip of the game and is not read.
inline constexpr std::size_t kMaxOggBytes = 64u << 20;

// The play time of an Ogg Vorbis stream in seconds, from its headers and pages (nothing is
// decoded); 0 when the bytes are no Ogg Vorbis stream. Pages count only with a good checksum,
// and the declared length is bounded by what the packets present can carry, so a forged last
// page cannot make a short file last for hours.
float OggLengthOfBytes(std::span<const std::uint8_t> bytes);

}  // namespace ww::audio
