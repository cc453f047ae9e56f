/*
 * Checks how a line of text is prepared for drawing, using strings and tables alone, with no font
 * opened. Code points are first given a script; a line is then analysed for direction and face,
 * and cut into runs listed from left to right as they appear on screen. A coverage step may change
 * faces between the analysis and the cutting. The last tests cover where a line may wrap and where
 * a break may fall when it has to be forced, both counted in code points and not bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Utf8.h"
#include "render/text/LineBreaks.h"
#include "render/text/TextRuns.h"

namespace ww::text {
namespace {

// The less obvious rows are the shared ones. ASCII digits, spaces and signs are Common and take
// their face from the text around them, while Persian and Arabic digits count as Arabic. The
// joiner, the combining accent and the variation selector are Inherited, as they belong to the
// character before them; a skin tone is Emoji in its own right.
TEST(TextClassify, PutsEachLetterInItsScript) {
    const std::vector<std::pair<char32_t, Script>> cases = {
        {U'a', Script::Latin},       {U'é', Script::Latin},       {U'ß', Script::Latin},
        {U'1', Script::Common},      {U' ', Script::Common},      {U'!', Script::Common},
        {U'고', Script::Hangul},     {U'ㄱ', Script::Hangul},     {U'ね', Script::Kana},
        {U'ー', Script::Kana},       {U'猫', Script::Han},        {U'。', Script::Han},
        {U'क', Script::Devanagari},  {U'्', Script::Devanagari},   {U'گ', Script::Arabic},
        {U'ی', Script::Arabic},      {U'۳', Script::Arabic},      {U'٣', Script::Arabic},
        {U'🐱', Script::Emoji},       {U'❤', Script::Emoji},       {0x1F3FD, Script::Emoji},
        {0x200D, Script::Inherited}, {0x0301, Script::Inherited}, {0xFE0F, Script::Inherited},
    };
    for (const auto& [cp, script] : cases) {
        // Printed in hexadecimal through a cast to a number, so a failure shows the code point,
        // such as 1f3fd, and not a character that may be invisible.
        EXPECT_EQ(ClassifyCodePoint(cp), script) << std::hex << static_cast<unsigned>(cp);
    }
}

// The text is in the order it was typed, even for a right-to-left run; only the order of the runs
// is visual.
struct ExpectedRun {
    std::string text;
    Face face;
    bool rtl;
};

struct SplitCase {
    const char* name;
    std::string text;
    // Settles what the characters leave open: the face for Han, and the direction of a line with
    // no letter in it.
    Language hint;
    // Direction of the line as a whole, which its runs need not share: "apple سیب" is a
    // left-to-right line that ends in a right-to-left run.
    bool rtl;
    std::vector<ExpectedRun> runs;  // visual order
};

// The first letter with a direction decides the line, whatever the hint: "apple سیب" runs left to
// right even for Persian. In a right-to-left line the runs are listed from the far end, so "۳ سیب
// 12" gives 12, the word, then ۳. Numbers are runs of their own there because their digits still
// read left to right.
TEST(TextSplitRuns, SplitsByScriptAndDirectionInVisualOrder) {
    // Han takes its face from kana in the same line first, so 猫のえさ is Japanese even with an
    // English hint. Without kana the hint decides, and a hint that says nothing about Han, such as
    // German, gives Traditional Chinese. A space usually stays with the text before it, as in "사과
    // ", but follows an emoji into the next run, as in " cat". A variation selector can turn a
    // digit or a heart into emoji, and the whole sequence then stays in one run.
    const std::vector<SplitCase> cases = {
        {"korean and latin",
         "사과 apple",
         Language::Korean,
         false,
         {{"사과 ", Face::Korean, false}, {"apple", Face::Latin, false}}},
        {"persian with digits",
         "۳ سیب 12",
         Language::Persian,
         true,
         {{"12", Face::Arabic, false}, {" سیب ", Face::Arabic, true}, {"۳", Face::Arabic, false}}},
        {"persian digits, word, latin digits, latin word",
         "۱۲ گربه 12 cats",
         Language::Persian,
         true,
         {{"cats", Face::Latin, false},
          {" ", Face::Arabic, true},
          {"12", Face::Arabic, false},
          {" گربه ", Face::Arabic, true},
          {"۱۲", Face::Arabic, false}}},
        {"persian line starting with latin",
         "apple سیب",
         Language::Persian,
         false,
         {{"apple ", Face::Latin, false}, {"سیب", Face::Arabic, true}}},
        {"persian line ending in latin",
         "سیب apple",
         Language::Persian,
         true,
         {{"apple", Face::Latin, false}, {"سیب ", Face::Arabic, true}}},
        {"persian with zero-width non-joiner",
         "می‌خواهم",
         Language::Persian,
         true,
         {{"می‌خواهم", Face::Arabic, true}}},
        {"hindi word", "बिल्ली", Language::Hindi, false, {{"बिल्ली", Face::Devanagari, false}}},
        {"hindi sentence",
         "मेरी बिल्ली।",
         Language::Hindi,
         false,
         {{"मेरी बिल्ली।", Face::Devanagari, false}}},
        {"japanese kana and kanji",
         "ねこは猫です。",
         Language::Japanese,
         false,
         {{"ねこは猫です。", Face::Japanese, false}}},
        {"kana makes han japanese",
         "猫のえさ",
         Language::English,
         false,
         {{"猫のえさ", Face::Japanese, false}}},
        {"han in japanese", "猫", Language::Japanese, false, {{"猫", Face::Japanese, false}}},
        {"han in chinese",
         "貓",
         Language::TraditionalChinese,
         false,
         {{"貓", Face::TraditionalChinese, false}}},
        {"han in korean", "猫", Language::Korean, false, {{"猫", Face::Korean, false}}},
        {"han elsewhere", "貓", Language::German, false, {{"貓", Face::TraditionalChinese, false}}},
        {"cjk and latin",
         "猫 cat",
         Language::Japanese,
         false,
         {{"猫 ", Face::Japanese, false}, {"cat", Face::Latin, false}}},
        {"emoji between words",
         "고양이 🐱 cat",
         Language::Korean,
         false,
         {{"고양이 ", Face::Korean, false},
          {"🐱", Face::Emoji, false},
          {" cat", Face::Latin, false}}},
        {"zwj sequence",
         "🐈‍⬛",
         Language::English,
         false,
         {{"🐈‍⬛", Face::Emoji, false}}},
        {"skin tone",
         "👍🏽!",
         Language::English,
         false,
         {{"👍🏽", Face::Emoji, false}, {"!", Face::Latin, false}}},
        {"keycap",
         "1️⃣ one",
         Language::English,
         false,
         {{"1️⃣", Face::Emoji, false}, {" one", Face::Latin, false}}},
        {"emoji presentation",
         "I ❤️ 🇰🇷",
         Language::English,
         false,
         {{"I ", Face::Latin, false},
          {"❤️", Face::Emoji, false},
          {" ", Face::Latin, false},
          {"🇰🇷", Face::Emoji, false}}},
        {"emoji in persian",
         "گربه 🐱🐶",
         Language::Persian,
         true,
         {{"🐱🐶", Face::Emoji, true}, {"گربه ", Face::Arabic, true}}},
        {"latin only", "le chat", Language::French, false, {{"le chat", Face::Latin, false}}},
        // With no letter, a line takes its language's direction: a Persian reader reads a
        // number's sign first, so it stands right of the digits.
        {"only digits", "12", Language::Persian, true, {{"12", Face::Latin, false}}},
        {"persian minus one",
         "-۱",
         Language::Persian,
         true,
         {{"۱", Face::Arabic, false}, {"-", Face::Arabic, true}}},
        {"persian plus fifteen",
         "+۱۵",
         Language::Persian,
         true,
         {{"۱۵", Face::Arabic, false}, {"+", Face::Arabic, true}}},
        {"persian count of a total",
         "۵ / ۸",
         Language::Persian,
         true,
         {{"۸", Face::Arabic, false}, {" / ", Face::Arabic, true}, {"۵", Face::Arabic, false}}},
        {"persian word and a negative number",
         "ماهی -۱",
         Language::Persian,
         true,
         {{"۱", Face::Arabic, false}, {"ماهی -", Face::Arabic, true}}},
        {"english minus one", "-1", Language::English, false, {{"-1", Face::Latin, false}}},
        {"empty", "", Language::English, false, {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunLine line = SplitRuns(c.text, c.hint);
        EXPECT_EQ(line.rtl, c.rtl);
        // Stops on a wrong count, because the loop below indexes both lists together.
        ASSERT_EQ(line.runs.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(line.runs[i].utf8, c.runs[i].text) << "run " << i;
            EXPECT_EQ(line.runs[i].face, c.runs[i].face) << "run " << i;
            EXPECT_EQ(line.runs[i].rtl(), c.runs[i].rtl) << "run " << i;
        }
    }
}

// The tags are the four-letter script codes that HarfBuzz understands. The hint is English
// throughout, so the tag has to come from the characters. Emoji get Zyyy, the code for common
// characters, as they belong to no script.
TEST(TextSplitRuns, TagsEachRunWithTheScriptHarfBuzzShapesIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"고양이", "Hang"}, {"ねこ", "Kana"}, {"猫", "Hani"}, {"बिल्ली", "Deva"},
        {"گربه", "Arab"},   {"cat", "Latn"},  {"🐱", "Zyyy"},
    };
    for (const auto& [text, tag] : cases) {
        const RunLine line = SplitRuns(text, Language::English);
        // Each sample must form a single run before its first one is read.
        ASSERT_EQ(line.runs.size(), 1u) << text;
        EXPECT_STREQ(ScriptTag(line.runs[0].script), tag.c_str()) << text;
    }
}

// The line is right to left, so the accented e, typed last, comes first in visual order and the
// opening bracket last. Moving the brackets to another face splits what was one Arabic stretch
// into separate runs, and each bracket keeps the character that was typed.
TEST(TextFontCoverage, MovesMissingGlyphsToAFaceThatHasThemAndKeepsMarksWithTheirBase) {
    // The Arabic face here has no brackets; the combining accent stays with its "e".
    AnalysedLine line = AnalyseLine(U"(سیب) e\u0301", Language::Persian);
    // Plays the part of the fonts: Arabic has only U+0600 to U+06FF, Latin only what lies below
    // that, and other faces nothing. The space, U+0020, is outside the Arabic range too, yet the
    // expected runs leave it on the Arabic face, so a blank is not moved for want of a glyph.
    ApplyFontCoverage(line, [](Face face, char32_t cp) {
        if (face == Face::Arabic) return cp >= 0x0600 && cp <= 0x06FF;
        return face == Face::Latin && cp < 0x0600;
    });
    // The coverage step changes the line in place, so the runs must be cut after it to show the
    // new faces.
    const std::vector<TextRun> runs = RunsInRange(line, 0, line.text.size());
    std::vector<std::pair<std::string, Face>> got;
    for (const TextRun& run : runs) got.emplace_back(run.utf8, run.face);
    // Comparing the whole list at once checks the number of runs, their order, text and face
    // together.
    const std::vector<std::pair<std::string, Face>> expected = {{"e\u0301", Face::Latin},
                                                                {" ", Face::Arabic},
                                                                {")", Face::Latin},
                                                                {"سیب", Face::Arabic},
                                                                {"(", Face::Latin}};
    EXPECT_EQ(got, expected);
}

TEST(TextRunsInRange, PutsTheSpaceEndingAWrappedLineOnTheParagraphLevel) {
    // Inside the paragraph the space between the two Persian words is right to left; once a
    // wrap ends the line there it belongs to the left-to-right paragraph again.
    const AnalysedLine line = AnalyseLine(U"apple سیب دارم", Language::English);
    // The end is exclusive and counts code points: "apple " is 0 to 5, سیب is 6 to 8 and the space
    // is 9, so 10 cuts just before the second Persian word, as a wrap there would.
    const std::vector<TextRun> runs = RunsInRange(line, 0, 10);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].utf8, "apple ");
    EXPECT_EQ(runs[1].utf8, "سیب");
    EXPECT_TRUE(runs[1].rtl());
    EXPECT_EQ(runs[2].utf8, " ");
    // Were the space still right to left, it would join the Persian run and hang on its left,
    // between the two words, instead of at the end of the line.
    EXPECT_FALSE(runs[2].rtl());
}

// An index means a break before that code point. In "le chat noir" the spaces are at 2 and 7, so
// the breaks are at 3 and 8, leaving each space on the line it ends. Two spaces in a row give one
// break, after the second.
TEST(TextLineBreaks, BreaksAfterSpacesAndBetweenIdeographsWithSimpleKinsoku) {
    struct Case {
        std::u32string text;
        std::vector<std::size_t> breaks;
    };
    // Korean breaks at spaces only, unlike kana and Han, which may break between characters. A
    // hyphen allows a break inside "well-known", after index 4, but not in "-5", where it would
    // part the sign from its number.
    const std::vector<Case> cases = {
        {U"le chat noir", {3, 8}}, {U"two  spaces", {5}}, {U"고양이 귀여워", {4}},
        {U"猫です。", {1, 2}},  // never before the full stop
        {U"「猫」だ", {3}},     // never after the opening bracket, never before 」
        {U"ちょっと", {3}},     // never before small kana
        {U"cat猫", {3}},           {U"well-known", {5}},  {U"-5", {}},
        {U"गर्म दूध", {5}},          {U"🐱 🐶", {2}},
    };
    for (const Case& c : cases) {
        // One script per code point at the same index as the text, which is how the break finder
        // reads the two together.
        std::vector<Script> classes;
        for (const char32_t cp : c.text) classes.push_back(ClassifyCodePoint(cp));
        const std::vector<bool> found = FindBreakOpportunities(c.text, classes);
        // Turns the flags into a list of positions, so a failure shows where the breaks fell.
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (found[i]) at.push_back(i);
        }
        EXPECT_EQ(at, c.breaks) << ww::utf8::Encode(c.text);
    }
}

// For a word too long for its line, a break has to fall inside it, and these are the places where
// that leaves what a reader sees as one character intact. An accent, a vowel sign, a joiner
// sequence or a skin tone must not be cut from its base.
TEST(TextLineBreaks, ForcedBreaksKeepClustersWhole) {
    struct Case {
        std::u32string text;
        std::vector<std::size_t> boundaries;  // inside the text
    };
    // Positions count code points. बिल्ली has six, with the only boundary at 2, since the virama
    // ties the two ल together. Four regional indicators make two flags, so the boundary is at 2
    // and not at 1 or 3.
    const std::vector<Case> cases = {
        {U"abc", {1, 2}},      {U"e\u0301x", {2}}, {U"क्ष", {}},  // the conjunct is one cluster
        {U"बिल्ली", {2}},                                         // बि | ल्ली
        {U"🐈‍⬛x", {3}}, {U"🇰🇷🇯🇵", {2}},  // flags pair their regional indicators
        {U"👍🏽a", {2}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> at;
        // Starts at 1 and stops before the size, since both ends of the text are boundaries
        // without any rule.
        for (std::size_t i = 1; i < c.text.size(); ++i) {
            if (IsClusterBoundary(c.text, i)) at.push_back(i);
        }
        EXPECT_EQ(at, c.boundaries) << ww::utf8::Encode(c.text);
    }
}

}  // namespace
}  // namespace ww::text
