/*
 * Refreshes the panel by setting its background first and then localizing the title and three
 * button captions.
 */
#include "minigame/MiniGamePanelUI.h"

#include "minigame/MiniGameController.h"

namespace ww {

void MiniGamePanelUI::Refresh() {
    SetBG();
    Localize(titleText, "MINI GAME");
    Localize(startCaption, "START");
    Localize(retryCaption, "RETRY");
    Localize(homeCaption, "HOME");
}

}  // namespace ww
