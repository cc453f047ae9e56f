#include "render/text/TextFit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/text/LetterCentre.h"

namespace ww::text {

namespace {

// Glyphs of some faces (Devanagari, CJK) stand taller than the nominal line: allow that much
// above the box before a block counts as too tall.
constexpr float kHeightSlack = 1.2f;

int WholePx(float px) {
    return std::max(1, static_cast<int>(std::floor(px + 0.001f)));
}

template <typename T>
void Append(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

}  // namespace

bool FitsAt(TextRenderer& renderer, std::string_view utf8, TextStyle style, const FitBox& box,
            float px) {
    style.sizePx = px;
    style.wrapWidthPx = box.wrap ? std::max(1.0f, box.width) : 0.0f;
    const TextRenderer::Layout layout = renderer.LayOut(utf8, style);
    if (!layout.ok) return true;  // a missing font is reported where the text is drawn
    int widest = 0;
    for (const TextRenderer::Line& line : layout.lines) widest = std::max(widest, line.width);
    const int lines = static_cast<int>(layout.lines.size());
    if (static_cast<float>(widest) > box.width + 0.5f) return false;
    if (box.wrap && box.maxLines > 0 && lines > box.maxLines) return false;
    // A word cut inside reads as two: a smaller size that keeps every word whole fits better.
    if (layout.cutInsideWord) return false;
    if (box.height > 0.0f && static_cast<float>(layout.height) > box.height * kHeightSlack) {
        return false;
    }
    return true;
}

namespace {

FitResult SearchSize(TextRenderer& renderer, std::string_view utf8, const TextStyle& style,
                     const FitBox& box) {
    const int largest = WholePx(box.largestPx);
    const int smallest = std::min(largest, WholePx(box.smallestPx));
    if (FitsAt(renderer, utf8, style, box, static_cast<float>(largest))) {
        return {std::max(box.largestPx, 1.0f), true};
    }
    if (!FitsAt(renderer, utf8, style, box, static_cast<float>(smallest))) {
        return {static_cast<float>(smallest), false};
    }
    // Fitting only gets easier as the size goes down: find the last size that fits.
    int fits = smallest;
    int fails = largest;
    while (fails - fits > 1) {
        const int mid = fits + (fails - fits) / 2;
        if (FitsAt(renderer, utf8, style, box, static_cast<float>(mid))) {
            fits = mid;
        } else {
            fails = mid;
        }
    }
    return {static_cast<float>(fits), true};
}

}  // namespace

FitResult FitText(TextRenderer& renderer, std::string_view utf8, const TextStyle& style,
                  const FitBox& box) {
    FitResult result = SearchSize(renderer, utf8, style, box);
    // Where the letters stand at the size the block is drawn at.
    TextStyle drawn = style;
    drawn.sizePx = std::max(1.0f, std::round(result.px));
    drawn.wrapWidthPx = box.wrap ? std::max(1.0f, box.width * drawn.sizePx / result.px) : 0.0f;
    const TextRenderer::Layout layout = renderer.LayOut(utf8, drawn);
    result.letterShift =
        LetterCentreShift(renderer, layout, static_cast<int>(drawn.sizePx), style.bold);
    return result;
}

FitResult FitCache::Get(std::string_view utf8, const TextStyle& style, const FitBox& box) {
    std::string key;
    key.reserve(utf8.size() + 40);
    Append(key, style.bold);
    Append(key, style.lang);
    Append(key, style.lineSpacing);
    Append(key, WholePx(box.width));
    Append(key, WholePx(box.height));
    Append(key, WholePx(box.largestPx));
    Append(key, WholePx(box.smallestPx));
    Append(key, box.wrap);
    Append(key, box.maxLines);
    key.append(utf8);
    const auto found = results_.find(key);
    if (found != results_.end()) return found->second;
    if (results_.size() >= capacity_) results_.clear();
    const FitResult result = FitText(renderer_, utf8, style, box);
    results_.emplace(std::move(key), result);
    return result;
}

}  // namespace ww::text
