/*
 * Reads and writes UTF-8. DecodeAt is the one reader: the other reading functions step through the
 * text by the length it returns, which is at least 1 even for broken bytes, so their loops always
 * end. Append is the writing side, and Encode calls it for each code point.
 */
#include "platform/Utf8.h"

namespace ww::utf8 {
namespace {

// These values are halves of UTF-16 pairs and have no valid UTF-8 form.
bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

// The position must lie inside the text; the callers check this before they call.
Step DecodeAt(std::string_view text, size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const unsigned char lead = bytes[at];
    if (lead < 0x80) return {lead, 1, true};
    size_t length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    // Other lead bytes leave the length at 0 and are taken alone as broken: 0x80 to 0xBF only
    // continue a sequence, 0xC0 and 0xC1 only begin overlong forms, and those above 0xF4 would
    // pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    }
    size_t taken = 1;
    while (taken < length && at + taken < n && (bytes[at + taken] & 0xC0) == 0x80) {
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        c = (c << 6) | (bytes[at + taken] & 0x3F);
        ++taken;
    }
    // The minimum catches overlong forms: E0 80 80 is complete but decodes to 0, below 0x800.
    const bool valid =
        length > 0 && taken == length && c >= smallest && c <= 0x10FFFF && !IsSurrogate(c);
    return valid ? Step{c, length, true} : Step{kReplacement, taken, false};
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so this is enough for the whole result.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Step step = DecodeAt(text, i);
        out.push_back(step.codePoint);
        i += step.length;
    }
    return out;
}

std::optional<std::u32string> DecodeValid(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Step step = DecodeAt(text, i);
        if (!step.valid) return std::nullopt;
        out.push_back(step.codePoint);
        i += step.length;
    }
    return out;
}

bool IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const Step step = DecodeAt(text, i);
        if (!step.valid) return false;
        i += step.length;
    }
    return true;
}

void Append(char32_t c, std::string& out) {
    if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+D55C becomes ED 95 9C: the top four bits, then two groups of six.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t c : codePoints) Append(c, out);
    return out;
}

std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> pieces;
    for (size_t i = 0; i < text.size();) {
        const size_t length = DecodeAt(text, i).length;
        pieces.emplace_back(text.substr(i, length));
        i += length;
    }
    return pieces;
}

std::string FirstCharacter(std::string_view text) {
    // DecodeAt must not be asked for a byte of an empty text.
    if (text.empty()) return {};
    return std::string(text.substr(0, DecodeAt(text, 0).length));
}

}  // namespace ww::utf8
