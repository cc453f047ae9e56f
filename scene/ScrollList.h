#pragma once

#include <cstddef>

#include "platform/Node.h"
#include "platform/Widgets.h"
#include "scene/Builder.h"
#include "ui/ScrollListPanelUI.h"

namespace ww::ui_build {

// The rows of a scrolling list: the first row's top edge, a row's height and the gap between
// rows, in the list content's units from its top.
struct ListRows {
    float top;
    float height;
    float gap;

    float Pitch() const { return height + gap; }
    float CentreY(size_t row) const { return top + height / 2 + Pitch() * static_cast<float>(row); }
    float Length(size_t rows) const { return top + Pitch() * static_cast<float>(rows); }
};

// A list that scrolls under its screen's header: the view fills the screen below the header,
// the content grows down from the view's top and is long enough for `count` rows and the
// screen's bottom padding. The screen's list fields (`sr`, `parantTransform`, `contentsRect`,
// `topY`) point at them. Returns the content, the parent of the rows.
inline Node& AddScrollList(Node& panel, ScrollListPanelUI& screen, const ListRows& rows,
                           size_t count) {
    Node& view = AddBox(panel, "List", 500, 925, 1000, 1350);
    ScrollView& scroll = view.AddComponent<ScrollView>();
    Node& contents = view.AddChild("Content");
    contents.anchor = {0.5f, 0.0f};
    contents.pivot = {0.5f, 0.0f};
    contents.position = {0.0f, 0.0f};
    contents.size = {1000, rows.Length(count) + screen.contentBottomPadding};
    scroll.content = &contents;
    scroll.restTop = 0.0f;
    screen.sr = &scroll;
    screen.parantTransform = &contents;
    screen.contentsRect = &contents;
    screen.topY = scroll.restTop;
    return contents;
}

}  // namespace ww::ui_build
