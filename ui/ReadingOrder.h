#pragma once

#include <vector>

namespace ww {

class Button;

// Puts buttons in the order a reader meets them on screen: rows from the top, and in a row
// from the left (from the right for a right-to-left language). A button belongs to a row when
// its middle lies within the height of the row's first button.
void SortInReadingOrder(std::vector<Button*>& buttons, bool rightToLeft);

}  // namespace ww
