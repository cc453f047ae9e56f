/*
 * Checks that FitText picks the largest font size at which a text fits its box, and reports when
 * even the smallest does not. Tests describe a box with OneLine, let Fit choose a size, then
 * measure the text again at that size and often one pixel larger. The first measurement shows that
 * the text fits, the second that no space was wasted. Boxes are mostly sized from measured widths
 * rather than fixed numbers, so those cases hold for whatever fonts are loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/text/TextFit.h"
#include "render/text/TextRenderer.h"
#include "support/TextFixture.h"

namespace ww::text {
namespace {

class TextFit : public test::TextFixture {
  protected:
    // The style carries no size, since the box's largest and smallest sizes bound the search.
    FitResult Fit(const std::string& text, Language lang, FitBox box) {
        TextStyle style;
        style.lang = lang;
        return FitText(*renderer_, text, style, box);
    }
    // Hides the fixture's own Width, hence the qualified call. No wrap width is set, so this is
    // the length on a single line.
    int Width(const std::string& text, Language lang, float px) {
        TextStyle style;
        style.lang = lang;
        style.sizePx = px;
        return TextFixture::Width(text, style);
    }
};

// A height of 200 is generous for the sizes used here, which leaves the width to decide. Wrapping
// tests start from this box and set wrap and height themselves.
FitBox OneLine(float width, float largest, float smallest) {
    FitBox box;
    box.width = width;
    box.height = 200;
    box.largestPx = largest;
    box.smallestPx = smallest;
    return box;
}

TEST_F(TextFit, ALabelTakesTheLargestSizeThatFitsItsBoxWhateverItsLanguage) {
    // A short name keeps the largest size; a long one shrinks just enough, in any script.
    EXPECT_EQ(Fit("Obst", Language::German, OneLine(254, 42, 20)).px, 42.0f);
    struct Case {
        const char* text;
        Language lang;
    } cases[] = {{"BOUTIQUE DE SKINS", Language::French},
                 {"Haushaltsgegenstände", Language::German},
                 {"घरेलू सामान", Language::Hindi},
                 {"لوازم خانگی", Language::Persian},
                 {"家庭用品と道具", Language::Japanese}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Width grows roughly with size, so 70% of the width at 42 px should land near 29 px, well
        // between the limits of 12 and 42.
        const float width = static_cast<float>(Width(c.text, c.lang, 42)) * 0.7f;
        const FitResult fit = Fit(c.text, c.lang, OneLine(width, 42, 12));
        EXPECT_TRUE(fit.fits);
        EXPECT_LT(fit.px, 42.0f);
        // Half a pixel of slack, because measured widths are whole numbers and the box width is
        // not.
        EXPECT_LE(Width(c.text, c.lang, fit.px), width + 0.5f);
        EXPECT_GT(Width(c.text, c.lang, fit.px + 1), width) << "one pixel larger would fit too";
    }
}

TEST_F(TextFit, EveryIntFitsAFishPlateOnOneLineAndTooLongTextIsToldAtItsSmallestSize) {
    for (const char* count : {"0", "123456", "2147483647", "-2147483648"}) {
        EXPECT_TRUE(Fit(count, Language::English, OneLine(130, 44, 15)).fits) << count;
    }
    // Eleven characters in 40 px leave under 4 px for each, too little even at 15 px. The result
    // still carries the smallest size, so a caller has something to draw with.
    const FitResult tooLong = Fit("-2147483648", Language::English, OneLine(40, 44, 15));
    EXPECT_FALSE(tooLong.fits);
    EXPECT_EQ(tooLong.px, 15.0f);
}

TEST_F(TextFit, AWrappedLabelKeepsToItsLinesAndItsHeight) {
    FitBox box = OneLine(300, 40, 10);
    box.wrap = true;
    box.height = 400;
    const std::string text = "Listen to the sound and guess the picture.";
    const FitResult free = Fit(text, Language::English, box);
    EXPECT_EQ(free.px, 40.0f);
    // One line allowed means the whole sentence must fit the 300 px width, although wrapping stays
    // on; 0 lifts the limit again.
    box.maxLines = 1;
    const FitResult oneLine = Fit(text, Language::English, box);
    EXPECT_LT(oneLine.px, free.px);
    EXPECT_LE(Width(text, Language::English, oneLine.px), 300);
    box.maxLines = 0;
    box.height = 60;  // a short box holds fewer lines
    const FitResult shortBox = Fit(text, Language::English, box);
    EXPECT_LT(shortBox.px, free.px);
    TextStyle style;
    style.sizePx = shortBox.px;
    style.wrapWidthPx = 300;
    // The turning point is 72, a fifth above the box's 60: the chosen size measures at most that,
    // and one pixel more goes past it.
    EXPECT_LE(renderer_->Measure(text, style).height, 72);
    style.sizePx = shortBox.px + 1;
    EXPECT_GT(renderer_->Measure(text, style).height, 72);
}

TEST_F(TextFit, AWrappedLabelShrinksRatherThanCutAWordInside) {
    // "die Wassermelone" at 40 px is wider than the box: cut, it would read "die Wassermel"
    // over "one"; a smaller size keeps the word whole on a line of its own.
    const std::string text = "die Wassermelone";
    const float wordAt40 = static_cast<float>(Width("Wassermelone", Language::German, 40));
    // At 80% of the word's width at 40 px, the word should fit whole near 32 px.
    FitBox box = OneLine(wordAt40 * 0.8f, 40, 10);
    box.wrap = true;
    box.height = 400;
    const FitResult fit = Fit(text, Language::German, box);
    EXPECT_TRUE(fit.fits);
    EXPECT_LT(fit.px, 40.0f);
    TextStyle style;
    style.lang = Language::German;
    style.sizePx = fit.px;
    style.wrapWidthPx = box.width;
    const TextRenderer::Layout layout = renderer_->LayOut(text, style);
    EXPECT_FALSE(layout.cutInsideWord);
    // At that size the word nearly fills the width, so "die" can't share its line.
    EXPECT_EQ(layout.lines.size(), 2u);
    // A word that is wider than the box even at the smallest size is still cut, and told.
    box.smallestPx = 30;
    // At 30 px the word still has about 75% of its width at 40 px, far over the 40% given, so no
    // allowed size keeps it whole.
    box.width = wordAt40 * 0.4f;
    EXPECT_FALSE(Fit(text, Language::German, box).fits);
}

}  // namespace
}  // namespace ww::text
