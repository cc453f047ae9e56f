/*
 * Moves the list to its top with inertia off, then turns inertia back on through a delayed call,
 * found by the name registered in Wake.
 */
#include "ui/ScrollListPanelUI.h"

#include "platform/Node.h"
#include "platform/Widgets.h"

namespace ww {

void ScrollListPanelUI::Wake() {
    RegisterAction("EndResetScroll", [this] { EndResetScroll(); });
}

void ScrollListPanelUI::ResetScroll() {
    if (sr) {
        sr->inertia = false;
        sr->StopMovement();
    }
    if (contentsRect) contentsRect->position = {0.0f, topY};
    CallLater("EndResetScroll", 0.1f);
}

void ScrollListPanelUI::EndResetScroll() {
    if (sr) sr->inertia = true;
}

}  // namespace ww
