#pragma once

// Splitting a line of text into runs of one font and one direction, in visual order.
// Pure logic: no SDL here, so the rules can be tested without fonts.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ww::text {

// The game's language numbers (1 English ... 9 Portuguese), plus Korean for the taught words.
// `static_cast<Language>(lang)` turns the hub's language number into a hint.
enum class Language : int {
    Unset = 0,
    English = 1,
    Japanese = 2,
    Hindi = 3,
    Persian = 4,
    TraditionalChinese = 5,
    German = 6,
    Spanish = 7,
    French = 8,
    Portuguese = 9,
    Korean = 10,
};

// What a single code point asks for. Common (spaces, punctuation, digits) takes the script of
// its neighbours; Inherited (combining marks, joiners, variation selectors) that of the code
// point before it.
enum class Script : std::uint8_t {
    Common,
    Inherited,
    Latin,  // and every other script without a face of its own
    Hangul,
    Kana,
    Han,
    Devanagari,
    Arabic,  // Arabic and Persian letters, Arabic-Indic and Persian digits
    Emoji,
};

// One font family; the file behind each lives in Fonts.
enum class Face : std::uint8_t {
    Latin,
    Korean,
    Japanese,
    TraditionalChinese,
    Devanagari,
    Arabic,
    Emoji,
};
inline constexpr int kFaceCount = 7;

Script ClassifyCodePoint(char32_t cp);
bool IsSpace(char32_t cp);
// A code point that never starts a cluster of its own (marks, joiners, emoji modifiers).
bool ExtendsCluster(char32_t cp);

// The ISO 15924 tag SDL_ttf hands to HarfBuzz ("Hang", "Kana", "Hani", "Deva", "Arab",
// "Latn"; emoji "Zyyy").
const char* ScriptTag(Script script);

// The face for Han ideographs: Japanese text takes the Japanese face, the Chinese interface
// language the Traditional Chinese one, Korean text the Korean one.
Face HanFace(Language hint, bool lineHasKana, bool lineHasHangul);

// A line after script and direction analysis, one entry per code point.
struct AnalysedLine {
    std::u32string text;
    std::vector<Script> classes;  // as classified, emoji sequences already joined
    std::vector<Script> scripts;  // Common and Inherited resolved to a neighbour
    std::vector<Face> faces;
    std::vector<std::uint8_t> levels;  // bidi embedding levels (odd = right to left)
    bool rtl = false;  // paragraph direction: the first strong letter's, else the language's
};

AnalysedLine AnalyseLine(std::u32string_view text, Language hint);

// Moves code points that a face cannot draw to the first face that can (Latin first, then the
// CJK, Arabic, Devanagari and emoji faces). Marks follow their base; spaces and invisible
// code points stay where they are.
void ApplyFontCoverage(AnalysedLine& line, const std::function<bool(Face, char32_t)>& faceHasGlyph);

struct TextRun {
    std::string utf8;       // the run's text in logical order (HarfBuzz reverses RTL runs)
    std::size_t begin = 0;  // code point range in the analysed line
    std::size_t end = 0;
    Script script = Script::Latin;
    Face face = Face::Latin;
    std::uint8_t level = 0;
    bool rtl() const { return (level & 1) != 0; }
};

// The runs of code points [begin, end) of `line`, left to right as they appear on screen.
// Whitespace at the end of the range is put back on the paragraph level, as bidi rule L1 says.
std::vector<TextRun> RunsInRange(const AnalysedLine& line, std::size_t begin, std::size_t end);

struct RunLine {
    std::vector<TextRun> runs;  // visual order
    bool rtl = false;           // paragraph direction; right-aligned by default when true
};

// One line of text (no line breaks) split into runs of one face and one direction.
RunLine SplitRuns(std::string_view utf8, Language hint);

}  // namespace ww::text
