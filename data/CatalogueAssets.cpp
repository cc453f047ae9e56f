/*
 * Cuts a text at each separator in one pass from left to right; an empty text gives one empty
 * piece, never an empty list.
 */
#include "data/CatalogueAssets.h"

namespace ww {

std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace ww
