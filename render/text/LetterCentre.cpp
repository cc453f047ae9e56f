#include "render/text/LetterCentre.h"

#include <algorithm>

namespace ww::text {

namespace {

struct Span {
    float top;     // pixels above the baseline
    float bottom;  // pixels above the baseline (negative below it)
};

// The letters of every run of the line that has any; a line of emoji alone keeps its box.
Span LettersOf(TextRenderer& renderer, const TextRenderer::Line& line, int px, bool bold) {
    bool any = false;
    Span span{0.0f, 0.0f};
    for (const TextRenderer::PlacedRun& placed : line.runs) {
        TextRenderer::LetterBand band;
        if (!renderer.LetterBandOf(placed.run.face, bold, &band)) continue;
        const Span run{band.top * static_cast<float>(px), band.bottom * static_cast<float>(px)};
        span = any ? Span{std::max(span.top, run.top), std::min(span.bottom, run.bottom)} : run;
        any = true;
    }
    if (!any) return {static_cast<float>(line.ascent), -static_cast<float>(line.descent)};
    return span;
}

}  // namespace

float LetterCentreShift(TextRenderer& renderer, const TextRenderer::Layout& layout, int px,
                        bool bold) {
    if (!layout.ok || layout.lines.empty() || px <= 0) return 0.0f;
    const TextRenderer::Line& first = layout.lines.front();
    const TextRenderer::Line& last = layout.lines.back();
    const float top = static_cast<float>(first.baseline) - LettersOf(renderer, first, px, bold).top;
    const float bottom =
        static_cast<float>(last.baseline) - LettersOf(renderer, last, px, bold).bottom;
    const float shift = static_cast<float>(layout.height) / 2.0f - (top + bottom) / 2.0f;
    return shift / static_cast<float>(px);
}

}  // namespace ww::text
