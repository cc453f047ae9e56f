#include "rewards/UseFishPanelUI.h"

#include "core/GameController.h"
#include "core/NameManager.h"
#include "platform/Widgets.h"

namespace ww {

void UseFishPanelUI::DisplayNotEnoughFish() {
    if (!messageText) return;
    const GameController* hub = GameController::instance;
    messageText->text = hub && hub->nameManager ? hub->nameManager->FindNameData("No goldfish")
                                                : std::string("No goldfish");
}

}  // namespace ww
