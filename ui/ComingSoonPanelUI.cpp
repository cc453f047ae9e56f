#include "ui/ComingSoonPanelUI.h"

namespace ww {

void ComingSoonPanelUI::Refresh() {
    Localize(title, titleKey, englishTitle);
    Localize(closeCaption, "CLOSE");
}

}  // namespace ww
