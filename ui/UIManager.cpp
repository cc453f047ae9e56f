#include "ui/UIManager.h"

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "ui/PanelUI.h"

namespace ww {
namespace {

struct StartTexts {
    const char* loading;
    const char* notice;
};

// The start screen speaks all nine languages by itself.
const StartTexts kStartTexts[] = {
    {"Getting ready", "If you delete the game,\nthe play data will be deleted."},
    {"準備中", "ゲームを削除すると、\nプレイデータが削除されます。"},
    {"तैयार कर रहे हैं", "यदि आप खेल हटाते हैं,\nप्ले डेटा हटा दिया जाएगा।"},
    {"مهیا کردن", "اگه بازی رو پاک کنی\nداده های بازی حذف خواهد شد."},
    {"準備", "刪除遊戲時，遊戲數據將被刪除。"},
    {"Fertig werden", "Wenn Sie das Spiel löschen, werden die Spieldaten gelöscht."},
    {"preparándose", "Si elimina el juego, se eliminarán los datos del juego."},
    {"Se préparer", "Si vous supprimez le jeu, les données de jeu seront supprimées."},
    {"Preparando-se", "Se você excluir o jogo, os dados do jogo serão excluídos."},
};

}  // namespace

void UIManager::Show(Node* panel) {
    if (panel) panel->SetActive(true);
}

void UIManager::Hide(Node* panel) {
    if (panel) panel->SetActive(false);
}

PanelUI* UIManager::TopPanel() const {
    PanelUI* top = nullptr;
    for (PanelUI* panel : scene().FindComponents<PanelUI>(false)) top = panel;
    return top;
}

bool UIManager::Shown(const Node* panel) {
    return panel && panel->ActiveSelf();
}

void UIManager::Wake() {
    RegisterAction("ActiveInteratable", [this] { ActiveInteratable(); });
}

void UIManager::Start() {
    gcInstance = GameController::instance;
    dcInstance = DataController::GetInstance();
    SetLoadingText();
    if (intoLobbyButton) intoLobbyButton->interactable = false;
    Listen(gcInstance->onEndGame, [this] { OnEndGameUI(); });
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
    CallLater("ActiveInteratable", 2.0f);
    Keep(input::SubscribeKey([this](const std::string& key) { HandleKey(key); }));
}

void UIManager::SetLoadingText() {
    const int lang = gcInstance->lang;
    if (lang < 1 || lang > 9) return;  // other numbers keep what the scene set
    const StartTexts& texts = kStartTexts[lang - 1];
    if (loadingText) loadingText->text = texts.loading;
    if (noticeText) noticeText->text = texts.notice;
}

void UIManager::ActiveInteratable() {
    if (intoLobbyButton) intoLobbyButton->interactable = true;
    if (!loadingText) return;
    const int lang = gcInstance->lang;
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
    gcInstance->BGVolumeDown();
    gcInstance->PlayConfirmSound();
    Show(miniGamePanel);
    Hide(lobbyPanel);
    gcInstance->onOpenMiniGame.Fire();
}

void UIManager::CloseMiniGamePanel() {
    gcInstance->PlayCancelSound();
    Hide(miniGamePanel);
    Show(lobbyPanel);
    gcInstance->BGVolumeRestore();
}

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
    if (key == "Return" || key == "Keypad Enter") {
        if (Shown(startPanel) && intoLobbyButton) intoLobbyButton->Press();
        return;
    }
    if (key != "Escape") return;
    // The screen drawn on top of the others decides what Escape does there.
    if (PanelUI* top = TopPanel()) top->Back();
}

}  // namespace ww
