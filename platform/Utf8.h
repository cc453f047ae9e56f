#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// UTF-8, the one codec of the game: text drawing, the content files, the letter quiz.
namespace ww::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// One code point read at a position: `length` bytes taken; `valid` false when those bytes are
// not a well-formed sequence (then `codePoint` is U+FFFD and `length` stops at the first byte
// that does not continue it, so the next character is not swallowed).
struct Step {
    char32_t codePoint = 0;
    size_t length = 0;
    bool valid = false;
};
Step DecodeAt(std::string_view text, size_t at);

// Code points; each broken sequence becomes one U+FFFD.
std::u32string Decode(std::string_view text);
// Code points, or nothing when the text is not valid UTF-8 (overlong forms, surrogates and
// values past U+10FFFF are not).
std::optional<std::u32string> DecodeValid(std::string_view text);
bool IsValid(std::string_view text);

// A surrogate or a value past U+10FFFF is written as U+FFFD.
void Append(char32_t codePoint, std::string& out);
std::string Encode(std::u32string_view codePoints);

// The text cut into its characters (one code point each, as UTF-8); a broken sequence is one
// piece of its own bytes. A Hangul word gives its syllables.
std::vector<std::string> Characters(std::string_view text);
// The first character of the text (empty for empty text).
std::string FirstCharacter(std::string_view text);

}  // namespace ww::utf8
