#pragma once

namespace ww::hangul {

// The precomposed syllables, 가 (U+AC00) to 힣 (U+D7A3): 19 initials × 21 vowels × 28 finals
// in Unicode order, so a syllable's parts are read from its offset.
inline constexpr char32_t kFirstSyllable = 0xAC00;
inline constexpr char32_t kLastSyllable = 0xD7A3;

constexpr bool IsSyllable(char32_t c) {
    return c >= kFirstSyllable && c <= kLastSyllable;
}

}  // namespace ww::hangul
