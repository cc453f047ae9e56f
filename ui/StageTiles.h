#pragma once

// How a section's stage tiles fill the stage list: their number decides the grid (one column
// of wide tiles up to three, two columns up to eight, three beyond), the tiles are as large as
// the list allows and centred in it, and a short last row is centred under the others. Inside
// a tile the number's circle and the stars sit side by side on a wide tile and one above the
// other on a narrow one, always clear of each other.

#include <cstddef>
#include <vector>

#include "platform/Geometry.h"

namespace ww {

struct StageTile {
    Rect tile;    // in the list, from its top-left corner
    Rect number;  // the rest in the tile, from the tile's top-left corner
    Rect stars;
    Rect lock;
};

std::vector<StageTile> LayOutStageTiles(size_t count, Vec2 listSize);

}  // namespace ww
