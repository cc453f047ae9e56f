/*
 * Sorts buttons by their top edges, cuts that list into rows and sorts each row by horizontal
 * middle. The positions are read once at the start, and the caller's vector is emptied and
 * refilled in the new order. The pointers must not be null.
 */
#include "ui/ReadingOrder.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Widgets.h"

namespace ww {

void SortInReadingOrder(std::vector<Button*>& buttons, bool rightToLeft) {
    struct Place {
        Button* button;
        Rect rect;
    };
    std::vector<Place> places;
    places.reserve(buttons.size());
    for (Button* button : buttons) places.push_back({button, button->node().WorldRect()});
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.rect.y < b.rect.y; });
    buttons.clear();
    auto middleX = [](const Place& p) { return p.rect.x + p.rect.w / 2; };
    for (size_t first = 0; first < places.size();) {
        const Rect& head = places[first].rect;
        size_t end = first + 1;
        // With a head at y 100 and height 40, a button at y 115 and height 30 has its middle at
        // 130, below 140, and joins. A middle of exactly 140 starts a new row.
        while (end < places.size() &&
               places[end].rect.y + places[end].rect.h / 2 < head.y + head.h) {
            ++end;
        }
        // This may move another button into the slot that head refers to, so head must not be read
        // afterwards.
        std::stable_sort(places.begin() + static_cast<long>(first),
                         places.begin() + static_cast<long>(end),
                         [&](const Place& a, const Place& b) {
                             return rightToLeft ? middleX(a) > middleX(b) : middleX(a) < middleX(b);
                         });
        for (size_t i = first; i < end; ++i) buttons.push_back(places[i].button);
        first = end;
    }
}

}  // namespace ww
