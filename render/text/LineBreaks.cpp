/*
 * Decides where text may wrap by looking at the code points around each position.
 * FindBreakOpportunities marks the preferred places, testing what forbids a break before what
 * allows one. IsClusterBoundary judges a single position for a break that has to be forced.
 */
#include "render/text/LineBreaks.h"

namespace ww::text {

namespace {

bool IsCjk(Script script) {
    return script == Script::Han || script == Script::Kana;
}

// Japanese and Chinese punctuation that must not begin a line, kept to the usual short list.
bool NoBreakBefore(char32_t cp) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー）」』】〕〉》〗〙〟”’ゝゞヽヾ々〻ぁぃぅぇぉっゃゅょゎゕゖ"
        U"ァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ゠〜～｝］｠,.:;?!)]}%";
    return kClosing.find(cp) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t cp) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《〖〘〝“‘｛［｟([{";
    return kOpening.find(cp) != std::u32string_view::npos;
}

bool IsLetterLike(Script script) {
    return script != Script::Common && script != Script::Inherited && script != Script::Emoji;
}

bool IsRegionalIndicator(char32_t cp) {
    return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

}  // namespace

// `classes` needs one entry per code point, as both are read with the same index.
std::vector<bool> FindBreakOpportunities(std::u32string_view text,
                                         const std::vector<Script>& classes) {
    const std::size_t n = text.size();
    std::vector<bool> breaks(n, false);
    for (std::size_t i = 1; i < n; ++i) {
        const char32_t prev = text[i - 1];
        const char32_t cur = text[i];
        // No break before a space puts the chance after the whole run: in "a  b" only index 3, the
        // b, is marked.
        if (IsSpace(cur) || ExtendsCluster(cur) || prev == 0x200D || cur == 0x00A0 ||
            cur == 0x202F || prev == 0x00A0 || prev == 0x202F || cur == 0x2060 || prev == 0x2060) {
            continue;
        }
        if (IsSpace(prev) || prev == 0x200B) {
            breaks[i] = true;
            continue;
        }
        if (IsCjk(classes[i - 1]) || IsCjk(classes[i])) {
            breaks[i] = !NoBreakBefore(cur) && !NoBreakAfter(prev);
            continue;
        }
        // In "well-known" this marks index 5, the k. A hyphen that opens the text has no letter
        // before it and gives no break.
        if (prev == U'-' && i >= 2 && IsLetterLike(classes[i - 2]) && IsLetterLike(classes[i])) {
            breaks[i] = true;
        }
    }
    return breaks;
}

bool IsClusterBoundary(std::u32string_view text, std::size_t i) {
    if (i == 0 || i >= text.size()) return true;
    const char32_t prev = text[i - 1];
    const char32_t cur = text[i];
    if (ExtendsCluster(cur) || prev == 0x200D) return false;
    if (prev == 0x094D && ClassifyCodePoint(cur) == Script::Devanagari) return false;
    if (IsRegionalIndicator(prev) && IsRegionalIndicator(cur)) {
        std::size_t before = 0;
        // Flags are pairs, counted from the start of the run: among four indicators, index 2 is a
        // boundary while 1 and 3 would split a flag.
        for (std::size_t j = i; j > 0 && IsRegionalIndicator(text[j - 1]); --j) ++before;
        return before % 2 == 0;
    }
    return true;
}

}  // namespace ww::text
