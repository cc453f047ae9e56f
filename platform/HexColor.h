#pragma once

#include <string_view>

#include "platform/Geometry.h"

namespace ww {

// "#RRGGBB" or "#RRGGBBAA", as the content files write colours; false (and `color` untouched)
// for anything else.
bool ParseHexColor(std::string_view text, Color& color);

}  // namespace ww
