/*
 * Runs the common life of a screen: wiring at start-up, then a fixed sequence at each showing. The
 * mirrored_ flag records which way the layout currently stands, and the steps that turn the layout
 * or a single picture rely on it. The remaining methods are defaults and helpers for the derived
 * screens.
 */
#include "ui/PanelUI.h"

#include <utility>

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/ReadingDirection.h"
#include "ui/ReadingOrder.h"

namespace ww {

void PanelUI::Start() {
    gcInstance = GameController::instance;
    dcInstance = DataController::GetInstance();
    if (!gcInstance || !dcInstance || !gcInstance->nameManager) {
        // A scene built without its hub, records or texts: say so once and stay hidden.
        log::Warn("wiring: " + node().Path() +
                  " has no hub, records or text table; it stays hidden");
        // isFirst stays true on this path, so Enabled returns at once if the node is activated
        // later and never reaches the missing objects.
        node().SetActive(false);
        return;
    }
    SetUp();
    // Cleared only after SetUp, so an activation before that point does not refresh a half-wired
    // screen.
    isFirst = false;
    node().SetActive(false);
}

void PanelUI::Enabled() {
    if (isFirst) return;
    // The order matters: Refresh needs the authored layout, the mirroring needs the refreshed
    // content, and the legibility check needs the final places and colours.
    Unmirror();
    SpeakLanguage(node(), gcInstance->lang);
    Refresh();
    FollowReadingDirection();
    const Node* canvas = &node();
    while (canvas->Parent()) canvas = canvas->Parent();
    legibility_.Apply(*canvas, node());
}

void PanelUI::KeepLegible(const Node& changed) {
    if (!changed.ActiveInHierarchy()) return;  // checked when it is shown
    const Node* canvas = &changed;
    PanelUI* screen = nullptr;
    for (const Node* n = &changed; n != nullptr; n = n->Parent()) {
        // The nearest screen at or above the changed node is kept, while the walk goes on to the
        // topmost node for the canvas. Without a screen, a temporary checker does the work.
        if (screen == nullptr) screen = n->GetComponent<PanelUI>();
        canvas = n;
    }
    if (screen != nullptr) {
        screen->legibility_.Apply(*canvas, changed);
    } else {
        Legibility().Apply(*canvas, changed);
    }
}

void PanelUI::ShowPicture(Picture& picture, Sprite sprite) {
    for (const Node* n = &picture.node(); n != nullptr; n = n->Parent()) {
        const PanelUI* screen = n->GetComponent<PanelUI>();
        if (screen == nullptr) continue;
        // Only the nearest screen counts, since a nested screen has its own direction. The sprite
        // is a copy, so turning it leaves the caller's untouched.
        if (screen->mirrored_) MirrorPicture(sprite);
        break;
    }
    picture.sprite = std::move(sprite);
}

// Mirroring is its own inverse, so one more pass restores the authored layout. The flag prevents a
// pass on a layout that is already authored, which would turn it round instead.
void PanelUI::Unmirror() {
    if (!mirrored_) return;
    MirrorLayout(node());
    mirrored_ = false;
}

void PanelUI::FollowReadingDirection() {
    // Nothing to do when the layout already agrees with the language; otherwise a single pass
    // corrects it in either direction.
    if (mirrored_ == ReadsRightToLeft(gcInstance->lang)) return;
    MirrorLayout(node());
    mirrored_ = !mirrored_;
}

bool PanelUI::Back() {
    if (!backAction) return false;
    backAction();
    return true;
}

std::vector<Button*> PanelUI::FocusOrder() const {
    std::vector<Button*> order;
    for (Button* button : node().FindAllInChildren<Button>(false)) {
        if (button->interactable) order.push_back(button);
    }
    SortInReadingOrder(order, gcInstance && ReadsRightToLeft(gcInstance->lang));
    return order;
}

bool PanelUI::TakeKey(const std::string&) {
    return false;
}

bool PanelUI::TakeText(const std::string&) {
    return false;
}

void PanelUI::SetBG() {
    SetBG(dcInstance->modIndex);
}

void PanelUI::SetBG(int mode) {
    const auto& backgrounds = dcInstance->backgroundSprites;
    // A mode without a background leaves the present picture in place.
    if (!bgImg || mode < 0 || mode >= static_cast<int>(backgrounds.size())) return;
    bgImg->sprite = backgrounds[static_cast<size_t>(mode)];
}

std::string PanelUI::Localized(const std::string& key, const std::string& englishLiteral) const {
    if (gcInstance->lang == 1 && !englishLiteral.empty()) return englishLiteral;
    return gcInstance->nameManager->FindNameData(key);
}

void PanelUI::Localize(Label* label, const std::string& key,
                       const std::string& englishLiteral) const {
    if (!label) return;
    label->text = Localized(key, englishLiteral);
    label->language = gcInstance->lang;
}

}  // namespace ww
