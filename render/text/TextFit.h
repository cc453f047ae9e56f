#pragma once

// The one fitting rule of every label: drawn at the largest size between its own largest and
// smallest size at which it fits its box, measured with the real fonts and shaping.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/text/TextRenderer.h"

namespace ww::text {

struct FitBox {
    float width = 0.0f;  // pixels
    float height = 0.0f;
    float largestPx = 40.0f;
    float smallestPx = 40.0f;
    bool wrap = false;  // false: one line
    int maxLines = 0;   // wrapped: at most this many lines (0: as many as the height holds)
};

struct FitResult {
    float px = 0.0f;    // the size to draw at
    bool fits = false;  // false: even the smallest size overflows (drawn at the smallest)
    // How far to move the block down, in units of its size, for its letters to stand in its
    // middle (see LetterCentreShift).
    float letterShift = 0.0f;
};

// Whether the text fits the box at `px` (whole pixels): no line wider than the box, no word cut
// inside to wrap it, no more lines than allowed, the block no taller than the box (a little
// slack for the fonts' tall ascents: the box is a layout cell, not a clip).
bool FitsAt(TextRenderer& renderer, std::string_view utf8, TextStyle style, const FitBox& box,
            float px);

// Searches whole pixel sizes from the largest down; `style.sizePx` and `wrapWidthPx` are set
// from the box.
FitResult FitText(TextRenderer& renderer, std::string_view utf8, const TextStyle& style,
                  const FitBox& box);

// FitText remembered per text, style and box, so a label that does not change is measured once.
class FitCache {
  public:
    explicit FitCache(TextRenderer& renderer, std::size_t capacity = 2048)
        : renderer_(renderer), capacity_(capacity) {}
    FitResult Get(std::string_view utf8, const TextStyle& style, const FitBox& box);
    void Clear() { results_.clear(); }

  private:
    TextRenderer& renderer_;
    std::size_t capacity_;
    std::unordered_map<std::string, FitResult> results_;
};

}  // namespace ww::text
