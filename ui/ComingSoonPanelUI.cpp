/*
 * Refills the title, close caption and notice with localized text on each refresh.
 */
#include "ui/ComingSoonPanelUI.h"

namespace ww {

void ComingSoonPanelUI::Refresh() {
    Localize(title, titleKey, englishTitle);
    Localize(closeCaption, "CLOSE");
    Localize(soonText, "COMING SOON", "This screen is coming soon.");
}

}  // namespace ww
