/*
 * Tells the player, at most once per notice object, that progress cannot be saved. Check runs at
 * start-up and after each reported save failure, tests the data folder itself, and shows the text
 * for a limited time.
 */
#include "ui/SaveNoticeUI.h"

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/SaveSystem.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Widgets.h"
#include "ui/Legibility.h"

namespace ww {

void SaveNoticeUI::Wake() {
    RegisterAction("Hide", [this] { node().SetActive(false); });
}

void SaveNoticeUI::Start() {
    Listen(SaveSystem::SaveFailed(), [this] { Check(); });
    // Hidden before Check, which may show the node again; the other order would hide a notice just
    // raised.
    node().SetActive(false);
    Check();
}

void SaveNoticeUI::Check() {
    // A save can fail for one odd key; only a folder that takes no file at all is news.
    if (shown_ || storage::CanWriteFolder(storage::DataFolder())) return;
    // Never cleared here, so later failures do not bring the notice back after it hides.
    shown_ = true;
    if (noticeText) {
        const GameController* hub = GameController::instance;
        const int lang = hub ? hub->lang : 1;
        const std::string text = lang == 1 || !hub ? "Your progress cannot be saved in"
                                                   : hub->nameManager->FindNameData("SAVE FAILED");
        noticeText->text = text + "\n" + storage::DataFolder().string();
        noticeText->language = lang;
    }
    node().SetActive(true);
    Legibility().Apply(scene().Root(), node());
    CallLater("Hide", showSeconds);
}

}  // namespace ww
