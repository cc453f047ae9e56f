/*
 * Turns a number of tiles and a list size into rectangles, keeping nothing between calls. The
 * number alone fixes the columns and rows, the list size then gives one width and height shared by
 * all tiles, and LayOutInside derives the inner boxes from each finished tile.
 */
#include "ui/StageTiles.h"

#include <algorithm>

namespace ww {

namespace {

constexpr float kSide = 75.0f;  // from the list's edges to the outer tiles
constexpr float kGapX = 30.0f;
constexpr float kGapY = 28.0f;
constexpr float kTallest = 300.0f;  // a few stages make big tiles, not towers

size_t ColumnsFor(size_t count) {
    return count <= 3 ? 1 : count <= 8 ? 2 : 3;
}

void LayOutInside(StageTile& t) {
    const float w = t.tile.w;
    const float h = t.tile.h;
    // The group is 0.62 + 0.16 + 1.08 = 1.86 times the height across, so at twice the height it
    // still fits, with 0.07 to spare on either side.
    if (w >= 2.0f * h) {
        // Wide: the circle, then the stars, centred as one group.
        const float side = 0.62f * h;
        const float starsH = 0.36f * h;
        const float starsW = 3.0f * starsH;
        const float gap = 0.16f * h;
        const float left = (w - (side + gap + starsW)) / 2.0f;
        t.number = {left, (h - side) / 2.0f, side, side};
        t.stars = {left + side + gap, (h - starsH) / 2.0f, starsW, starsH};
    } else {
        // Narrow: the circle above the stars.
        const float side = std::min(0.5f * h, 0.42f * w);
        const float starsW = std::min(0.6f * w, 0.85f * h);
        const float starsH = starsW / 3.0f;  // the stars picture is three stars in a row
        const float gap = 0.07f * h;
        const float top = (h - (side + gap + starsH)) / 2.0f;
        t.number = {(w - side) / 2.0f, top, side, side};
        t.stars = {(w - starsW) / 2.0f, top + side + gap, starsW, starsH};
    }
    const float lock = 0.24f * h;
    t.lock = {w - lock - 0.06f * h, 0.06f * h, lock, lock};
}

}  // namespace

std::vector<StageTile> LayOutStageTiles(size_t count, Vec2 listSize) {
    std::vector<StageTile> tiles(count);
    // No tiles would mean no rows, and the height below is divided by the rows.
    if (count == 0) return tiles;
    const size_t columns = ColumnsFor(count);
    // Rounds up: 7 tiles in 2 columns make 4 rows.
    const size_t rows = (count + columns - 1) / columns;
    const float across = static_cast<float>(columns);
    const float down = static_cast<float>(rows);
    // A list 1000 wide with 2 columns gives (1000 - 150 - 30) / 2 = 410.
    const float w = (listSize.x - 2.0f * kSide - kGapX * (across - 1.0f)) / across;
    const float h = std::min(kTallest, (listSize.y - kGapY * (down - 1.0f)) / down);
    const float top = (listSize.y - (down * h + (down - 1.0f) * kGapY)) / 2.0f;
    for (size_t i = 0; i < count; ++i) {
        const size_t row = i / columns;
        // The last row may be short: of 7 tiles in 2 columns, row 3 holds min(2, 7 - 6) = 1, which
        // is then centred by its own width.
        const size_t inRow = std::min(columns, count - row * columns);
        const float rowWidth =
            static_cast<float>(inRow) * w + static_cast<float>(inRow - 1) * kGapX;
        const float left = (listSize.x - rowWidth) / 2.0f;
        StageTile& t = tiles[i];
        t.tile = {left + static_cast<float>(i % columns) * (w + kGapX),
                  top + static_cast<float>(row) * (h + kGapY), w, h};
        LayOutInside(t);
    }
    return tiles;
}

}  // namespace ww
