/*
 * Times the text code in steps: splitting a mixed line into runs, rendering with an emptied cache,
 * rendering again from the cache, and measuring a wrapped paragraph. Style gives all the rendered
 * and measured text the same 36 px size, so those results differ by text, language and wrap width.
 * Each benchmark that renders or measures builds its own Fonts and TextRenderer before its timed
 * loop, so no cached label passes from one to another.
 */
#include <benchmark/benchmark.h>

#include "render/text/TextRenderer.h"
#include "render/text/TextRuns.h"

namespace {

using ww::text::Fonts;
using ww::text::Language;
using ww::text::TextRenderer;
using ww::text::TextStyle;

// Mixes right-to-left and left-to-right scripts, two kinds of digits and an emoji, so the line
// cannot stay a single run.
constexpr const char* kMixedLine = "۱۲ گربه 12 cats — 고양이 goyangi 🐱 猫 ねこ बिल्ली";
constexpr const char* kParagraph =
    "The cat sleeps on the warm mat all afternoon, then walks to the kitchen and asks for "
    "fish in a voice that nobody in the house can refuse.";

TextStyle Style(Language lang, float wrap) {
    TextStyle style;
    style.sizePx = 36;
    style.lang = lang;
    style.wrapWidthPx = wrap;
    return style;
}

void BM_SplitRunsMixedLine(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ww::text::SplitRuns(kMixedLine, Language::Persian));
    }
}
BENCHMARK(BM_SplitRunsMixedLine);

// A label drawn for the first time: shaping, compositing, no cache hit.
void RenderUncached(benchmark::State& state, const char* text, Language lang, float wrap) {
    // Built outside the loop, so their construction is not timed; the renderer takes the fonts, so
    // they are declared first and destroyed last.
    Fonts fonts;
    TextRenderer renderer(fonts);
    const TextStyle style = Style(lang, wrap);
    for (auto _ : state) {
        // Without this, every pass after the first would repeat the same text and style and could
        // be answered from the cache.
        renderer.ClearCache();
        benchmark::DoNotOptimize(renderer.Render(text, style));
    }
}

void BM_RenderWordUncached(benchmark::State& state) {
    RenderUncached(state, "고양이 goyangi", Language::Korean, 0);
}
BENCHMARK(BM_RenderWordUncached);

void BM_RenderWrappedParagraphUncached(benchmark::State& state) {
    RenderUncached(state, kParagraph, Language::English, 500);
}
BENCHMARK(BM_RenderWrappedParagraphUncached);

void BM_RenderEmojiInTextUncached(benchmark::State& state) {
    RenderUncached(state, "cat 🐱", Language::English, 0);
}
BENCHMARK(BM_RenderEmojiInTextUncached);

// What every frame pays for a label already drawn.
void BM_RenderCachedHit(benchmark::State& state) {
    Fonts fonts;
    TextRenderer renderer(fonts);
    const TextStyle style = Style(Language::Persian, 0);
    // Fills the cache before timing starts, so even the first timed call repeats a known text and
    // style.
    renderer.Render(kMixedLine, style);
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.Render(kMixedLine, style));
    }
}
BENCHMARK(BM_RenderCachedHit);

void BM_MeasureWrappedParagraph(benchmark::State& state) {
    Fonts fonts;
    TextRenderer renderer(fonts);
    const TextStyle style = Style(Language::English, 500);
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.Measure(kParagraph, style));
    }
}
BENCHMARK(BM_MeasureWrappedParagraph);

}  // namespace
