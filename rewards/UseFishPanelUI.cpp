#include "rewards/UseFishPanelUI.h"

#include "core/GameController.h"

namespace ww {

void UseFishPanelUI::UpdateUI() {
    // English adds its tail to the key; the other languages have the whole sentence.
    Localize(descText, "Use", "Use goldfish to open the next stage.");
}

void UseFishPanelUI::DisplayNotEnoughFish() {
    Localize(descText, "No goldfish");
}

void UseFishPanelUI::DisplayNothingToOpen() {
    Localize(descText, "Already open", "This stage is already open.");
}

}  // namespace ww
