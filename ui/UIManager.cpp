/*
 * Switches the game's screens by activating and deactivating their nodes. The public open and
 * close methods, called directly or through the game controller's events set up in Start, all go
 * through Show and Hide, which also block taps briefly while screens change. Data a screen reads
 * as it opens is set before its Show. Keys and typed text are passed to the topmost panel first;
 * the start screen is no panel, so it is handled separately.
 */
#include "ui/UIManager.h"

#include <cstdlib>

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "ui/KeyFocus.h"
#include "ui/Legibility.h"
#include "ui/PanelUI.h"

namespace ww {
namespace {

struct StartTexts {
    const char* loading;
    const char* notice;
};

// The start screen speaks all nine languages by itself.
// The notice says where the progress lives; "{folder}" stands for the data folder.
const StartTexts kStartTexts[] = {
    {"Getting ready", "Your progress is saved on this computer, in\n{folder}"},
    {"準備中", "進み具合はこのコンピューターに保存されます：\n{folder}"},
    {"तैयार कर रहे हैं", "आपकी प्रगति इस कंप्यूटर पर सहेजी जाती है:\n{folder}"},
    {"مهیا کردن",
     "پیشرفت شما روی همین رایانه ذخیره می‌شود، در:\n{folder}"},
    {"準備", "遊戲進度儲存在這台電腦的：\n{folder}"},
    {"Fertig werden", "Dein Fortschritt wird auf diesem Computer gespeichert, in:\n{folder}"},
    {"preparándose", "Tu progreso se guarda en este ordenador, en:\n{folder}"},
    {"Se préparer", "Ta progression est enregistrée sur cet ordinateur, dans :\n{folder}"},
    {"Preparando-se", "Seu progresso fica salvo neste computador, em:\n{folder}"},
};

// The data folder as the player would type it: the home folder as "~".
std::string ShownDataFolder() {
    std::string folder = storage::DataFolder().string();
    const char* home = std::getenv("HOME");
    if (home && *home) {
        // The slash keeps a longer folder name from matching: with the home folder "/home/a",
        // "/home/a/data" becomes "~/data" while "/home/ab/data" stays whole.
        const std::string prefix = std::string(home) + "/";
        if (folder.rfind(prefix, 0) == 0) folder = "~/" + folder.substr(prefix.size());
    }
    return folder;
}

std::string WithFolder(std::string text) {
    const std::string mark = "{folder}";
    const size_t at = text.find(mark);
    // A text without the mark comes back unchanged, and only the first mark is replaced.
    if (at != std::string::npos) text.replace(at, mark.size(), ShownDataFolder());
    return text;
}

}  // namespace

void UIManager::Show(Node* panel) {
    if (!panel) return;
    const bool wasShown = panel->ActiveSelf();
    panel->SetActive(true);
    // Only a panel that was hidden fades in and holds taps; showing one that is already up changes
    // nothing, so callers need not check first.
    if (wasShown || !panel->GetComponent<PanelUI>() || !panel->GetScene()) return;
    HoldTaps();
    // A screen comes in with a short fade.
    Group* group = panel->GetComponent<Group>();
    // The fade needs a group to work on, so a panel without one gets it here and keeps it for
    // later openings.
    if (!group) group = &panel->AddComponent<Group>();
    group->alpha = 0.35f;
    Tweens::Of(*panel->GetScene()).FadeTo(*group, 1.0f, kComingInSeconds);
}

void UIManager::Hide(Node* panel) {
    if (!panel || !panel->ActiveSelf()) return;
    panel->SetActive(false);
    HoldTaps();
}

void UIManager::HoldTaps() {
    // While screens change, no screen takes taps: the second tap of a quick double tap would
    // land on whatever the next screen, or the one left beneath, has at that place.
    Node* canvas = lobbyPanel ? lobbyPanel->Parent() : nullptr;
    if (!canvas) return;
    // The group sits on the lobby's parent and is looked up once, then reused for every later
    // hold.
    if (!tapHold_) {
        tapHold_ = canvas->GetComponent<Group>();
        if (!tapHold_) tapHold_ = &canvas->AddComponent<Group>();
    }
    tapHold_->interactable = false;
    // Each change starts the wait afresh: with a Show at 0 and a Hide at 0.1 seconds, taps return
    // at 0.25, not at 0.15.
    CancelCall("TakeTaps");
    CallLater("TakeTaps", kComingInSeconds);
}

void UIManager::TakeTaps() {
    if (!tapHold_) return;
    tapHold_->interactable = true;
    scene().NotePressablesChanged();
}

bool UIManager::TakesTaps() const {
    // Before the first screen change there is no group yet, and taps are taken.
    return !tapHold_ || tapHold_->interactable;
}

PanelUI* UIManager::TopPanel() const {
    PanelUI* top = nullptr;
    // The last panel found wins, so this relies on the search going in drawing order; hidden
    // panels are left out.
    for (PanelUI* panel : scene().FindComponents<PanelUI>(false)) top = panel;
    return top;
}

bool UIManager::Shown(const Node* panel) {
    return panel && panel->ActiveSelf();
}

void UIManager::Wake() {
    // These names must match the ones given to CallLater and CancelCall.
    RegisterAction("ActiveInteratable", [this] { ActiveInteratable(); });
    RegisterAction("TakeTaps", [this] { TakeTaps(); });
}

void UIManager::Start() {
    // Both controllers are fetched first, since the texts and the listeners below use them.
    gcInstance = GameController::instance;
    dcInstance = DataController::GetInstance();
    SetLoadingText();
    // The start screen is no panel of its own: its texts are made legible here, once.
    if (startPanel) Legibility().Apply(scene().Root(), *startPanel);
    if (intoLobbyButton) intoLobbyButton->interactable = false;
    Listen(gcInstance->onEndGame, [this] { OnEndGameUI(); });
    // The result screen comes up before the stage goes away, and closing the stage this way plays
    // no cancel sound, unlike LeaveStage.
    Listen(gcInstance->onEndstage, [this] {
        OpenBridgePanel();
        CloseStage();
    });
    Listen(gcInstance->onNextStage, [this] {
        CloseBridgePanel();
        OpenStudyPanel();
    });
    Listen(gcInstance->onRestartStage, [this] {
        CloseBridgePanel();
        OpenStage();
    });
    Listen(gcInstance->onGetHome, [this] {
        CloseBridgePanel();
        OpenLobbyPanel();
    });
    Listen(gcInstance->onUseTicket, [this] { OpenTicketCheckPanel(); });
    Listen(gcInstance->onUseTicketChanged, [this] { CloseTicketCheckPanel(); });
    Tweens& tweens = Tweens::Of(scene());
    if (titleTextRect) tweens.ScaleTo(*titleTextRect, {1.02f, 1.02f}, 1.0f, 0.3f, true);
    if (loadingTextRect) tweens.ScaleTo(*loadingTextRect, {1.03f, 1.03f}, 0.5f, 0.3f, true);
    // Until this call the enter button stays disabled and the loading text stands;
    // ActiveInteratable changes both.
    CallLater("ActiveInteratable", 2.0f);
    Keep(input::SubscribeKey([this](const std::string& key) { HandleKey(key); }));
    Keep(input::SubscribeText([this](const std::string& text) { HandleText(text); }));
}

void UIManager::SetLoadingText() {
    const int lang = gcInstance->lang;
    if (lang < 1 || lang > 9) return;  // other numbers keep what the scene set
    // Languages count from 1 and the table from 0, so 9 reads the last row, index 8. A new
    // language needs a row here and a wider check above.
    const StartTexts& texts = kStartTexts[lang - 1];
    // The title gets only its language here; its text is left alone.
    for (Label* label : {loadingText, noticeText, titleText}) {
        if (label) label->language = lang;
    }
    if (loadingText) loadingText->text = texts.loading;
    if (noticeText) noticeText->text = WithFolder(texts.notice);
}

void UIManager::ActiveInteratable() {
    if (intoLobbyButton) intoLobbyButton->interactable = true;
    if (!loadingText) return;
    const int lang = gcInstance->lang;
    // Language 1 has its caption written here; the others look theirs up by the key "TOUCH".
    if (lang == 1) {
        loadingText->text = "Touch it.";
    } else {
        loadingText->text = gcInstance->nameManager->FindNameData("TOUCH");
    }
}

void UIManager::IntoGameLobby() {
    Show(lobbyPanel);
    Hide(startPanel);
    gcInstance->PlaySlamSound();
}

// Closes whatever a stage may have left open, down to the lobby. Hide ignores panels that are
// already hidden, so this works from any of these screens.
void UIManager::OnEndGameUI() {
    gcInstance->PlayCancelSound();
    Show(lobbyPanel);
    Hide(bridgePanel);
    dcInstance->isActiveResult = false;
    Hide(ingamePanel);
    Hide(studyPanel);
    Hide(sectionPanel);
}

void UIManager::OpenSectionPanel(const std::string& sectionName) {
    gcInstance->PlayConfirmSound();
    // The section panel reads this name when it fills itself, so it is set before the panel is
    // shown. The lobby stays up beneath.
    dcInstance->SetCurrentSectionName(sectionName);
    Show(sectionPanel);
}

void UIManager::CloseSectionPanel() {
    gcInstance->PlayCancelSound();
    Hide(sectionPanel);
}

void UIManager::OpenStudyPanel() {
    gcInstance->PlayConfirmSound();
    Show(studyPanel);
    // Both screens beneath are hidden here, so CloseStudyPanel has to show both again.
    Hide(sectionPanel);
    Hide(lobbyPanel);
}

void UIManager::CloseStudyPanel() {
    gcInstance->PlayCancelSound();
    Hide(studyPanel);
    Show(lobbyPanel);
    Show(sectionPanel);
}

void UIManager::OpenAllStudyPanel() {
    gcInstance->PlayConfirmSound();
    Show(allStudyPanel);
}

void UIManager::CloseAllStudyPanel() {
    gcInstance->PlayCancelSound();
    Hide(allStudyPanel);
}

void UIManager::OpenHousePanel() {
    gcInstance->PlayConfirmSound();
    Show(housePanel);
}

void UIManager::CloseHousePanel() {
    gcInstance->PlayCancelSound();
    Hide(housePanel);
}

void UIManager::OpenArchivementPanel() {
    gcInstance->PlayConfirmSound();
    Show(archivementPanel);
}

void UIManager::CloseArchivementPanel() {
    gcInstance->PlayCancelSound();
    Hide(archivementPanel);
}

void UIManager::OpenMiniGamePanel() {
    // Paired with BGVolumeRestore in CloseMiniGamePanel; another way out of the mini game would
    // have to restore the volume too.
    gcInstance->BGVolumeDown();
    gcInstance->PlayConfirmSound();
    Show(miniGamePanel);
    Hide(lobbyPanel);
    // Fired last, when the panel is already active.
    gcInstance->onOpenMiniGame.Fire();
}

void UIManager::CloseMiniGamePanel() {
    gcInstance->PlayCancelSound();
    Hide(miniGamePanel);
    Show(lobbyPanel);
    gcInstance->BGVolumeRestore();
}

// Serves a restart as well as a first start: the stage was hidden when it ended, so Show brings it
// in again, and the game starts with its screen already active.
void UIManager::OpenStage() {
    Show(ingamePanel);
    Hide(studyPanel);
    gcInstance->StartGame();
    gcInstance->PlayStartSound();
}

void UIManager::CloseStage() {
    Hide(ingamePanel);
}

void UIManager::LeaveStage() {
    gcInstance->PlayCancelSound();
    Hide(ingamePanel);
    Show(studyPanel);
}

void UIManager::OpenBridgePanel() {
    Show(bridgePanel);
    // This flag follows the result screen, so every way of hiding that screen has to clear it, as
    // OnEndGameUI does for itself.
    dcInstance->isActiveResult = true;
}

void UIManager::CloseBridgePanel() {
    Hide(bridgePanel);
    dcInstance->isActiveResult = false;
}

void UIManager::OpenLobbyPanel() {
    Show(lobbyPanel);
}
void UIManager::CloseLobbyPanel() {
    Hide(lobbyPanel);
}

void UIManager::OpenOptionPanel() {
    Hide(lobbyPanel);
    Show(optionPanel);
    gcInstance->PlayConfirmSound();
}

void UIManager::CloseOptionPanel() {
    Show(lobbyPanel);
    Hide(optionPanel);
    gcInstance->PlayCancelSound();
}

void UIManager::OpenInfoPanel() {
    Hide(lobbyPanel);
    Show(infoPanel);
    gcInstance->PlayConfirmSound();
}

void UIManager::CloseInfoPanel() {
    Show(lobbyPanel);
    Hide(infoPanel);
    gcInstance->PlayCancelSound();
}

void UIManager::OpenTicketCheckPanel() {
    Show(ticketUsePanel);
    gcInstance->PlayConfirmSound();
}

void UIManager::CloseTicketCheckPanel() {
    Hide(ticketUsePanel);
    gcInstance->PlayCancelSound();
}

void UIManager::HandleKey(const std::string& key) {
    PanelUI* top = TopPanel();
    // A panel's own keys come before everything else, even the hold during screen changes, and a
    // key it takes goes no further.
    if (top && top->TakeKey(key)) return;
    if (key == "Escape") {
        // The screen drawn on top of the others decides what Escape does there.
        if (top) top->Back();
        // Escape ends here even when no panel is up, so it never reaches the focus.
        return;
    }
    // Enter or Space pressed twice in quick succession would press a control of the next
    // screen: while screens change, the focus presses nothing (as no screen takes taps).
    const bool presses = key == "Return" || key == "Keypad Enter" || key == "Space";
    // Only the pressing keys are dropped; arrows and Tab still move the focus during a change.
    if (presses && !TakesTaps()) return;
    if (keyFocus && keyFocus->HandleKey(key)) return;
    // Reached only when the focus did not take the key. Space is no shortcut on the start screen.
    if ((key == "Return" || key == "Keypad Enter") && Shown(startPanel) && intoLobbyButton) {
        intoLobbyButton->Press();
    }
}

void UIManager::HandleText(const std::string& text) {
    // With no panel up, typed text is dropped.
    if (PanelUI* top = TopPanel()) top->TakeText(text);
}

}  // namespace ww
