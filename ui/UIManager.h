#pragma once

#include <string>

#include "platform/Component.h"

namespace ww {

class GameController;
class DataController;
class Node;
class Label;
class Button;
class PanelUI;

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

    // Escape closes the topmost panel that has a close operation; Enter presses the enter
    // button of the start screen once it can be pressed.
    void HandleKey(const std::string& key);

    // The shown screen drawn over every other one (nullptr on the start screen).
    PanelUI* TopPanel() const;

  private:
    void SetLoadingText();
    void ActiveInteratable();
    static void Show(Node* panel);
    static void Hide(Node* panel);
    static bool Shown(const Node* panel);
};

}  // namespace ww
