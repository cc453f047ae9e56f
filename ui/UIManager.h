#pragma once

#include <string>

#include "platform/Component.h"

namespace ww {

class GameController;
class DataController;
class Node;
class Label;
class Button;
class Group;
class PanelUI;
class KeyFocus;

// The panel navigator: the only one that shows and hides screens after start-up, and the
// start screen with its pulsing texts and the enter button that wakes after two seconds.
class UIManager : public Component {
  public:
    GameController* gcInstance = nullptr;
    DataController* dcInstance = nullptr;
    Node* startPanel = nullptr;
    Node* lobbyPanel = nullptr;
    Node* sectionPanel = nullptr;
    Node* studyPanel = nullptr;
    Node* ingamePanel = nullptr;
    Node* bridgePanel = nullptr;
    Node* ticketUsePanel = nullptr;
    Node* allStudyPanel = nullptr;
    Node* archivementPanel = nullptr;
    Node* housePanel = nullptr;
    Node* miniGamePanel = nullptr;
    Node* optionPanel = nullptr;
    Node* infoPanel = nullptr;
    Node* loadingTextRect = nullptr;
    Node* titleTextRect = nullptr;
    Label* loadingText = nullptr;
    Label* noticeText = nullptr;
    Label* titleText = nullptr;
    Button* intoLobbyButton = nullptr;
    // The keyboard's focus over the screen on top.
    KeyFocus* keyFocus = nullptr;

    void Wake() override;
    void Start() override;

    void IntoGameLobby();
    void OnEndGameUI();
    void OpenSectionPanel(const std::string& sectionName);
    void CloseSectionPanel();
    void OpenStudyPanel();
    void CloseStudyPanel();
    void OpenAllStudyPanel();
    void CloseAllStudyPanel();
    void OpenHousePanel();
    void CloseHousePanel();
    void OpenArchivementPanel();
    void CloseArchivementPanel();
    void OpenMiniGamePanel();
    void CloseMiniGamePanel();
    void OpenStage();
    void CloseStage();
    // Leaving a stage before its end: back to the stage's study list.
    void LeaveStage();
    void OpenBridgePanel();
    void CloseBridgePanel();
    void OpenLobbyPanel();
    void CloseLobbyPanel();
    void OpenOptionPanel();
    void CloseOptionPanel();
    void OpenInfoPanel();
    void CloseInfoPanel();
    void OpenTicketCheckPanel();
    void CloseTicketCheckPanel();

    // A key goes first to the screen on top (its own keys), then Escape goes back from it,
    // and the arrows, Tab, Enter and Space move or press the focus.
    void HandleKey(const std::string& key);
    // Typed text goes to the screen on top.
    void HandleText(const std::string& text);

    // False while screens change (a screen coming in, or one going away from over another).
    bool TakesTaps() const;

    // The shown screen drawn over every other one (nullptr on the start screen).
    PanelUI* TopPanel() const;

  private:
    void SetLoadingText();
    void ActiveInteratable();
    void Show(Node* panel);
    void Hide(Node* panel);
    void HoldTaps();
    void TakeTaps();
    // How long a screen takes to come in; no screen takes taps meanwhile.
    static constexpr float kComingInSeconds = 0.15f;
    Group* tapHold_ = nullptr;
    static bool Shown(const Node* panel);
};

}  // namespace ww
