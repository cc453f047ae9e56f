/*
 * Draws strings through a TextRenderer and judges the pixels, sizes and line layouts that come
 * back, so the checks hold for real fonts without stored reference images. Most tests build a
 * TextStyle with Style(), change a field or two, call Render, Measure or LayOut, and reduce a
 * rendered surface to its ink with InkOf. The surfaces stay with the renderer, which may hand the
 * same pointer out again, so no test frees one. The fixture supplies renderer_ and Width; the
 * cache and font file tests build their own Fonts and TextRenderer because they count cached
 * blocks, opened faces or searched folders.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/PngSurface.h"
#include "render/text/Fonts.h"
#include "render/text/TextRenderer.h"
#include "support/TextFixture.h"

namespace ww::text {
namespace {

// Bounding box and pixel counts of what was drawn. Both ends are inclusive, so ink in columns 10
// to 19 has centreX 14.5.
struct Ink {
    int left = -1, top = -1, right = -1, bottom = -1;  // inclusive; -1 when blank
    int pixels = 0;
    int colourful = 0;  // pixels whose channels differ clearly (not a shade of grey)
    bool empty() const { return pixels == 0; }
    double centreX() const { return (left + right) / 2.0; }
};

// Scans a surface pixel by pixel. It reads 32-bit words as ARGB with alpha in the top byte, so the
// surface must be non-null and in SDL_PIXELFORMAT_ARGB8888.
Ink InkOf(const SDL_Surface* surface) {
    Ink ink;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and may exceed w * 4, so the row is found through a byte pointer
        // before it is read as 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t p = row[x];
            // Alpha below 32 of 255 is the faint edge of antialiasing. Counting it would widen the
            // box beyond the visible glyph.
            if ((p >> 24) < 32) continue;
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Any two channels more than 40 apart make a pixel colourful. The default text colour
            // 20, 20, 20 has a gap of 0 and pure red a gap of 255, which tells emoji and coloured
            // text from plain text.
            if (std::abs(r - g) > 40 || std::abs(g - b) > 40 || std::abs(r - b) > 40) {
                ++ink.colourful;
            }
            // The first inked pixel seeds all four edges; otherwise min would keep the -1 of a
            // blank box. This has to run before pixels is raised, since empty() reads that count.
            if (ink.empty()) ink.left = ink.right = x, ink.top = ink.bottom = y;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ++ink.pixels;
        }
    }
    return ink;
}

// Near-black opaque text, so that plain glyphs never count as colourful in InkOf. Fields not set
// here keep the defaults of TextStyle, among them the alignment and the wrap width.
TextStyle Style(Language lang, float sizePx = 40.0f) {
    TextStyle style;
    style.sizePx = sizePx;
    style.color = SDL_Color{20, 20, 20, 255};
    style.lang = lang;
    return style;
}

// Writes the surface over white into $WW_TEXT_PNG_DIR, when set, for looking at by eye.
void SaveForLooking(const SDL_Surface* surface, const std::string& name) {
    const char* dir = std::getenv("WW_TEXT_PNG_DIR");
    // An unset and an empty variable both mean that no picture is wanted, so an ordinary run
    // writes nothing.
    if (dir == nullptr || *dir == '\0') return;
    // Eight extra pixels each way leave a white margin of 4 on every side, matching the blit
    // position below.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, surface->w + 8, surface->h + 8, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, 0xFFFFFFFF);
    SDL_Rect at{4, 4, 0, 0};
    // The blend mode is a property of the surface, so it is set on a duplicate and the renderer's
    // own block stays as it was. Blending lets the white sheet show through the transparent parts.
    SDL_Surface* copy = SDL_DuplicateSurface(const_cast<SDL_Surface*>(surface));
    SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(copy, nullptr, sheet, &at);
    render::SavePngSurface(sheet, std::filesystem::path(dir) / (name + ".png"), nullptr);
    SDL_FreeSurface(copy);
    SDL_FreeSurface(sheet);
}

using TextRenderTest = test::TextFixture;

// Measure and Render must agree to the pixel, because a caller may reserve space from one and then
// draw the other. The samples cover mixed scripts and directions as well as single words.
TEST_F(TextRenderTest, DrawsTheWordsOfEveryLanguageWithInkInsideTheBlock) {
    struct Sample {
        const char* name;
        const char* text;
        Language lang;
    };
    const std::vector<Sample> samples = {
        {"korean", "고양이", Language::Korean},
        {"english", "cat", Language::English},
        {"japanese_kanji", "猫", Language::Japanese},
        {"japanese_kana", "ねこ", Language::Japanese},
        {"hindi", "बिल्ली", Language::Hindi},
        {"persian", "گربه", Language::Persian},
        {"chinese", "貓", Language::TraditionalChinese},
        {"german", "die Katze", Language::German},
        {"spanish", "el gato", Language::Spanish},
        {"french", "le chat", Language::French},
        {"portuguese", "o gato", Language::Portuguese},
        {"korean_and_latin", "고양이 goyangi", Language::Korean},
        {"persian_digits", "۱۲ گربه 12 cats", Language::Persian},
        {"emoji_in_text", "고양이 🐱 cat", Language::Korean},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const TextStyle style = Style(sample.lang);
        SDL_Surface* surface = renderer_->Render(sample.text, style);
        // Stops the test here on a null surface, as the lines below read through the pointer.
        ASSERT_NE(surface, nullptr) << renderer_->LastError();
        EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
        const TextBlockSize size = renderer_->Measure(sample.text, style);
        EXPECT_EQ(size.width, surface->w);
        EXPECT_EQ(size.height, surface->h);
        EXPECT_EQ(size.lines, 1);
        EXPECT_FALSE(InkOf(surface).empty());
        SaveForLooking(surface, sample.name);
    }
}

// The block is 600 px wide, so a centre beyond 450 lies in its right quarter and one below 150 in
// its left quarter. The first two draws leave align alone and vary the language; the later ones
// set it, and an explicit side must win over the language.
TEST_F(TextRenderTest, AutoAlignmentPutsPersianOnTheRightAndLatinOnTheLeft) {
    TextStyle style = Style(Language::Persian);
    style.wrapWidthPx = 600;
    const Ink persian = InkOf(renderer_->Render("گربه", style));
    EXPECT_GT(persian.centreX(), 450);
    // The ink has to reach within 10 px of the right edge, which a word merely shifted to the
    // right would not do.
    EXPECT_GT(persian.right, 590);

    style.lang = Language::English;
    const Ink latin = InkOf(renderer_->Render("cat", style));
    EXPECT_LT(latin.centreX(), 150);

    style.align = TextStyle::Align::Right;
    EXPECT_GT(InkOf(renderer_->Render("cat", style)).centreX(), 450);
    style.align = TextStyle::Align::Center;
    EXPECT_NEAR(InkOf(renderer_->Render("cat", style)).centreX(), 300, 10);
    // Left alignment with Persian text is the case where the explicit setting and the language
    // pull in opposite directions.
    style.align = TextStyle::Align::Left;
    style.lang = Language::Persian;
    EXPECT_LT(InkOf(renderer_->Render("گربه", style)).centreX(), 150);
}

// A signed number on a Persian label reads sign first, right to left: the sign stands right of
// the digits, whether the digits are Persian or were left ASCII. Elsewhere it stands left.
TEST_F(TextRenderTest, APersianSignStandsRightOfItsNumber) {
    // The digits are the tall columns of ink; the sign's are the short ones.
    auto signRightOfDigits = [&](const char* text, Language lang) {
        // Drawn at 80 px, twice the usual size, so that sign and digits differ clearly in the
        // height of their columns.
        SDL_Surface* surface = renderer_->Render(text, Style(lang, 80.0f));
        EXPECT_NE(surface, nullptr) << renderer_->LastError();
        // A lambda that returns a value can't use ASSERT, so it leaves by hand. The EXPECT above
        // has already failed the test, even where the caller expects false.
        if (surface == nullptr) return false;
        std::vector<int> inkInColumn(static_cast<size_t>(surface->w), 0);
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            // Each comparison adds 0 or 1, giving the number of inked pixels in the column, with
            // the same alpha limit of 32 as InkOf.
            for (int x = 0; x < surface->w; ++x) inkInColumn[x] += (row[x] >> 24) >= 32;
        }
        const int tallest = *std::max_element(inkInColumn.begin(), inkInColumn.end());
        double signX = 0, digitX = 0;
        int signColumns = 0, digitColumns = 0;
        for (int x = 0; x < surface->w; ++x) {
            const int ink = inkInColumn[static_cast<size_t>(x)];
            // With a tallest column of 56, columns above 28 count as digit and those from 1 to 13
            // as sign. Columns of 14 to 28 are left out, since the thin edge of a digit can have
            // that height, and blank columns count for neither.
            if (ink > tallest / 2) digitX += x, ++digitColumns;
            if (ink > 0 && ink < tallest / 4) signX += x, ++signColumns;
        }
        EXPECT_GT(signColumns, 0);
        EXPECT_GT(digitColumns, 0);
        // Compares the mean column of each group. The max with 1 avoids a division by zero when a
        // group is empty, which the two checks above report without stopping.
        return signX / std::max(signColumns, 1) > digitX / std::max(digitColumns, 1);
    };
    EXPECT_TRUE(signRightOfDigits("-۱", Language::Persian));
    EXPECT_TRUE(signRightOfDigits("-۱۱", Language::Persian));
    EXPECT_TRUE(signRightOfDigits("-1", Language::Persian));
    // The same characters with an English hint put the sign on the left, so it is the language
    // that decides and not the Persian digit.
    EXPECT_FALSE(signRightOfDigits("-۱", Language::English));
}

// Lays the same sentence out at 10000, 260 and 110 px. The first must give one line, the second at
// least two, and the third more than the second, so wrapping has to respond to the width and not
// just switch on.
TEST_F(TextRenderTest, NarrowerWrapWidthGivesMoreLinesThatEachFit) {
    struct Case {
        const char* text;
        Language lang;
    };
    const std::vector<Case> cases = {
        {"The cat sleeps on the warm mat all afternoon", Language::English},
        {"吾輩は猫である。名前はまだ無い。", Language::Japanese},
        {"من یک گربه دارم و او بازیگوش است", Language::Persian},
        {"मेरी बिल्ली बहुत प्यारी है", Language::Hindi},
        {"고양이가 따뜻한 매트 위에서 잔다", Language::Korean},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style = Style(c.lang, 32);
        style.wrapWidthPx = 10000;
        const TextBlockSize wide = renderer_->Measure(c.text, style);
        EXPECT_EQ(wide.lines, 1);
        style.wrapWidthPx = 260;
        const TextRenderer::Layout narrow = renderer_->LayOut(c.text, style);
        ASSERT_TRUE(narrow.ok);
        EXPECT_GE(narrow.lines.size(), 2u);
        // Checks the width of each line and not the block's, so an overlong line is caught
        // wherever it stands.
        for (const TextRenderer::Line& line : narrow.lines) EXPECT_LE(line.width, 260);
        EXPECT_GT(renderer_->Measure(c.text, style).height, wide.height);
        style.wrapWidthPx = 110;
        EXPECT_GT(renderer_->Measure(c.text, style).lines, static_cast<int>(narrow.lines.size()));
    }
}

// Tries several widths because the rule matters only when the line fills up just before a mark. If
// a character takes 32 px, 130 px holds the four of ねこです, and the 。 that follows would be the
// first to wrap.
TEST_F(TextRenderTest, JapanesePunctuationNeverStartsAWrappedLine) {
    TextStyle style = Style(Language::Japanese, 32);
    for (float width : {100.0f, 130.0f, 160.0f, 190.0f}) {
        style.wrapWidthPx = width;
        const TextRenderer::Layout layout = renderer_->LayOut("ねこです。いぬ、とり。", style);
        ASSERT_TRUE(layout.ok);
        for (const TextRenderer::Line& line : layout.lines) {
            ASSERT_FALSE(line.runs.empty());
            const std::string& first = line.runs.front().run.utf8;
            // rfind with position 0 can match only at the start, so it returns 0 when the line
            // begins with the mark and npos otherwise.
            EXPECT_NE(first.rfind("。", 0), 0u) << width;
            EXPECT_NE(first.rfind("、", 0), 0u) << width;
        }
    }
}

TEST_F(TextRenderTest, ExplicitLineBreaksStartNewLines) {
    const TextStyle style = Style(Language::English);
    const TextBlockSize one = renderer_->Measure("cat", style);
    const TextBlockSize two = renderer_->Measure("cat\nle chat", style);
    EXPECT_EQ(two.lines, 2);
    EXPECT_GT(two.height, one.height);
    // A break at the very end still opens a line, though an empty one.
    EXPECT_EQ(renderer_->Measure("cat\n", style).lines, 2);
    // A carriage return and line feed together are one break; counted separately they would give 3
    // lines.
    EXPECT_EQ(renderer_->Measure("a\r\nb", style).lines, 2);
}

// Compares widths because they show shaping without naming glyphs: letters drawn one by one would
// take the sum of their widths, while a conjunct or joined letters take less.
TEST_F(TextRenderTest, ShapesHindiConjunctsAndPersianJoining) {
    const TextStyle hindi = Style(Language::Hindi);
    // क्ष is one conjunct glyph, narrower than the half form and the letter side by side.
    EXPECT_LT(Width("क्ष", hindi), Width("क्", hindi) + Width("ष", hindi));

    // Joined Persian letters are far narrower than the same letters kept apart by ZWNJ.
    const TextStyle persian = Style(Language::Persian);
    // The 0.85 asks for at least 15 per cent less, so small differences in spacing can't pass for
    // joining.
    EXPECT_LT(Width("گربه", persian), 0.85 * Width("گ\u200Cر\u200Cب\u200Cه", persian));
}

// A sequence drawn as several glyphs would come out wider than the lone cat, so equal width is the
// evidence that its code points merged.
TEST_F(TextRenderTest, RendersEmojiSequencesAsOneColourGlyph) {
    SDL_Surface* cat = renderer_->RenderEmoji("🐱");
    ASSERT_NE(cat, nullptr) << renderer_->LastError();
    EXPECT_GE(cat->h, kEmojiStrikePx);
    // Copied out so that the loop needn't read the cat's surface after further renders.
    const int single = cat->w;
    EXPECT_GT(InkOf(cat).colourful, 1000);
    SaveForLooking(cat, "emoji_cat");

    for (const char* sequence : {"🐈‍⬛", "👍🏽", "1️⃣", "❤️", "🇰🇷"}) {
        SDL_Surface* surface = renderer_->RenderEmoji(sequence);
        ASSERT_NE(surface, nullptr) << sequence << ": " << renderer_->LastError();
        EXPECT_EQ(surface->w, single) << sequence << " should be one glyph";
        // The bar is far below the cat's 1000 because a glyph such as the black cat may be mostly
        // grey.
        EXPECT_GT(InkOf(surface).colourful, 50) << sequence;
    }
}

TEST_F(TextRenderTest, EmojiInsideTextKeepTheirColoursAtTextSize) {
    TextStyle style = Style(Language::English, 32);
    SDL_Surface* surface = renderer_->Render("a 🐱 b", style);
    ASSERT_NE(surface, nullptr) << renderer_->LastError();
    EXPECT_GT(InkOf(surface).colourful, 100);
    // A height under 64 px at text size 32 shows that the emoji was scaled to the text and did not
    // stretch the line.
    EXPECT_LT(surface->h, 2 * 32);

    // In right-to-left text the ZWJ sequence still joins into a single emoji.
    style.lang = Language::Persian;
    const TextRenderer::Layout layout = renderer_->LayOut("گربه 🐈‍⬛", style);
    ASSERT_TRUE(layout.ok);
    // Measured in the style the layout used, so both widths are for 32 px text.
    const int singleWidth = renderer_->Measure("🐱", style).width;
    int emojiRuns = 0;
    for (const TextRenderer::PlacedRun& placed : layout.lines.at(0).runs) {
        if (placed.run.face != Face::Emoji) continue;
        ++emojiRuns;
        EXPECT_EQ(placed.width, singleWidth);
    }
    // Splitting at the joiner would give two emoji runs, so the count is checked as well as the
    // width.
    EXPECT_EQ(emojiRuns, 1);
}

// The same words are measured before and after bold is set. The red draw keeps bold on, which
// leaves more ink to judge the colour by.
TEST_F(TextRenderTest, BoldIsWiderAndColourFollowsTheStyle) {
    TextStyle style = Style(Language::English);
    const int regular = Width("le chat", style);
    style.bold = true;
    EXPECT_GT(Width("le chat", style), regular);

    style.color = SDL_Color{255, 0, 0, 255};
    const Ink red = InkOf(renderer_->Render("le chat", style));
    // More than half of the ink must be clearly red. With the default near-black colour this count
    // would be 0.
    EXPECT_GT(red.colourful, red.pixels / 2);
}

TEST_F(TextRenderTest, BrokenTextStillDrawsAndEmptyTextGivesAnEmptyLine) {
    const TextStyle style = Style(Language::English);
    // FF and FE can't occur in UTF-8, and E2 82 is a three-byte character cut off before its last
    // byte. Bad bytes in the middle and at the end must not cost the valid letters.
    SDL_Surface* broken = renderer_->Render("ca\xFF\xFEt\xE2\x82", style);
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(InkOf(broken).empty());

    SDL_Surface* empty = renderer_->Render("", style);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(InkOf(empty).empty());
    EXPECT_EQ(renderer_->Measure("", style).width, 0);
    // Empty text keeps the height of one line, so a label doesn't jump when its first word
    // arrives.
    EXPECT_EQ(renderer_->Measure("", style).height, renderer_->Measure("cat", style).height);
}

// With room for two blocks, the uses run one, one, two, one, three. When "three" arrives, "two"
// has gone unused longest and is dropped; a cache that dropped by age of insertion would lose
// "one" instead.
TEST(TextRendererCache, KeepsTheMostRecentlyUsedBlocksUpToItsCapacity) {
    Fonts fonts;
    TextRenderer renderer(fonts, 2);
    const TextStyle style = Style(Language::English);
    SDL_Surface* first = renderer.Render("one", style);
    ASSERT_NE(first, nullptr) << renderer.LastError();
    // An equal pointer proves that the second call found the stored block and did not draw again.
    EXPECT_EQ(renderer.Render("one", style), first);
    renderer.Render("two", style);
    renderer.Render("one", style);  // used again: "two" is now the oldest
    renderer.Render("three", style);
    EXPECT_EQ(renderer.CachedCount(), 2u);
    EXPECT_TRUE(renderer.IsCached("one", style));
    EXPECT_FALSE(renderer.IsCached("two", style));
    EXPECT_TRUE(renderer.IsCached("three", style));

    // The style is part of the key: the same word at 60 px is a different block.
    TextStyle bigger = style;
    bigger.sizePx = 60;
    EXPECT_FALSE(renderer.IsCached("one", bigger));
}

// Searches only a folder that doesn't exist, so each font is missing. The message must name files,
// packages and the searched folder, which is what a player needs to put it right.
TEST(TextFontFiles, AMissingFontNamesTheFileAndThePackage) {
    Fonts fonts({"/nonexistent-font-folder"});
    std::string error;
    EXPECT_FALSE(fonts.Check(&error));
    for (const char* expected :
         {"NotoSansCJK-Regular.ttc", "NotoSans-Regular.ttf", "NotoSansDevanagari-Regular.ttf",
          "NotoSansArabic-Regular.ttf", "NotoColorEmoji.ttf", "fonts-noto-cjk", "fonts-noto-core",
          "fonts-noto-color-emoji", "/nonexistent-font-folder"}) {
        EXPECT_NE(error.find(expected), std::string::npos) << expected << " in:\n" << error;
    }
    // The error from Check has to be the beginning of the full message, so the two can't drift
    // apart in wording.
    EXPECT_EQ(error, fonts.MissingFontMessage().substr(0, error.size()));

    TextRenderer renderer(fonts);
    // Drawing without fonts returns null and leaves the reason in LastError, naming the package
    // for the face that was needed: the core one for Latin, the colour one for emoji.
    EXPECT_EQ(renderer.Render("cat", Style(Language::English)), nullptr);
    EXPECT_NE(renderer.LastError().find("fonts-noto-core"), std::string::npos);
    EXPECT_EQ(renderer.RenderEmoji("🐱"), nullptr);
    EXPECT_NE(renderer.LastError().find("fonts-noto-color-emoji"), std::string::npos);
}

// Follows OpenCount through 0, 1 and 3. The renderer works on this same Fonts object, so what it
// opens shows in the count.
TEST(TextFontFiles, FacesOpenOnFirstUseOncePerFileAndIndexWhateverTheSize) {
    Fonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.Check(&error)) << error;
    EXPECT_EQ(fonts.OpenCount(), 0u) << "the check at start only looks for the files";
    TextRenderer renderer(fonts);
    TextStyle style = Style(Language::English);
    int lastWidth = 0;
    for (const float size : {12.0f, 30.0f, 64.0f}) {
        style.sizePx = size;
        const TextBlockSize block = renderer.Measure("cat", style);
        EXPECT_GT(block.width, lastWidth) << "the size is set for each draw";
        lastWidth = block.width;
    }
    // Three sizes of one face still count once, so the size can't be part of what identifies an
    // open face.
    EXPECT_EQ(fonts.OpenCount(), 1u);
    style.lang = Language::Japanese;
    ASSERT_NE(renderer.Render("고양이 ねこ", style), nullptr) << renderer.LastError();
    EXPECT_EQ(fonts.OpenCount(), 3u) << "Latin, and the Korean and Japanese faces of one file";
}

// Puts a copy of one font in a private folder and leaves the others out, which tests both the
// priority of that folder and the fall back to the usual ones.
TEST(TextFontFiles, TheFontFolderVariableIsSearchedFirst) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ww-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Built before the variable is set, so it gives the ordinary paths to copy from and compare
    // with.
    const Fonts system;
    const std::string original = system.FindFile("NotoSans-Regular.ttf");
    ASSERT_FALSE(original.empty());
    std::filesystem::copy_file(original, dir / "NotoSans-Regular.ttf",
                               std::filesystem::copy_options::overwrite_existing);

    ::setenv("WW_FONT_DIR", dir.c_str(), 1);
    // The variable is set only around this constructor. The lookups below still find the folder
    // after it is unset, so it has to be read on construction.
    Fonts fonts;
    ::unsetenv("WW_FONT_DIR");
    EXPECT_EQ(fonts.FindFile("NotoSans-Regular.ttf"), (dir / "NotoSans-Regular.ttf").string());
    EXPECT_EQ(fonts.FindFile("NotoSansCJK-Regular.ttc"),
              system.FindFile("NotoSansCJK-Regular.ttc"));
    EXPECT_NE(fonts.Get(Face::Latin, 20, false), nullptr) << fonts.LastError();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ww::text
