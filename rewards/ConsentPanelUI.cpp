/*
 * Registers itself as the platform's form presenter, so a request to show the form arrives in
 * Present, with a callback that Answer runs later. Back closes the panel by the same path.
 */
#include "rewards/ConsentPanelUI.h"

#include "core/GameController.h"
#include "platform/Advertising.h"
#include "platform/Node.h"

namespace ww {

void ConsentPanelUI::SetUp() {
    AdPlatform::Of(scene()).formPresenter = [this](std::function<void()> answered) {
        Present(std::move(answered));
    };
}

void ConsentPanelUI::Refresh() {
    Localize(messageText, "No adverts",
             "This game shows no adverts and collects no data about you.");
    Localize(closeCaption, "CLOSE");
}

void ConsentPanelUI::Present(std::function<void()> answered) {
    answered_ = std::move(answered);
    gcInstance->PlayPopupSound();
    node().SetActive(true);
}

void ConsentPanelUI::Answer() {
    // Once the panel is hidden, a further call plays no sound and runs no callback.
    if (!node().ActiveSelf()) return;
    node().SetActive(false);
    gcInstance->PlayPopdownSound();
    // The member is emptied before the call, because the callback may lead to a new Present;
    // clearing it afterwards would lose the callback stored there.
    if (auto answered = std::move(answered_)) {
        answered_ = nullptr;
        answered();
    }
}

bool ConsentPanelUI::Back() {
    Answer();
    return true;
}

}  // namespace ww
