/*
 * Drives the start screen and the moves between panels on a fully built game. Tests move it with
 * taps, key presses, navigator calls or hub events, let time pass with Run, then check which
 * panels are shown and which clips were played. The Enter button sleeps for the first two seconds,
 * so a press that is meant to work comes a little later, while tests about other screens call
 * IntoGameLobby and skip the button. Played clips pile up in game.audio, so it is cleared just
 * before the action whose sounds are compared.
 */
#include <gtest/gtest.h>

#include "core/NameManager.h"
#include "data/SaveSystem.h"
#include "support/GameFixture.h"
#include "ui/PanelUI.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

// Gives every test its own folders, so a value saved by one test does not reach the next.
class StartScreen : public ::testing::Test {
  protected:
    test::TempFolders folders;
};

TEST_F(StartScreen, EnterButtonRefusesPressesForTwoSecondsThenOpensTheLobby) {
    test::Game game(folders);
    EXPECT_TRUE(game.Shown("Canvas/StartPanel"));
    EXPECT_FALSE(game.Shown("Canvas/LobbyPanel"));
    // The two runs straddle the two-second mark: the press at 1.9 s must fail and the one at 2.1 s
    // must work.
    game.Run(1.9f);
    EXPECT_FALSE(game.Tap("Canvas/StartPanel/EnterButton"));
    game.Run(0.2f);
    // Drops whatever was played so far, so the comparison below sees the sound of this press
    // alone.
    game.audio->ClearEntries();
    EXPECT_TRUE(game.Tap("Canvas/StartPanel/EnterButton"));
    EXPECT_TRUE(game.Shown("Canvas/LobbyPanel"));
    EXPECT_FALSE(game.Shown("Canvas/StartPanel"));
    EXPECT_EQ(game.Played(), (std::vector<std::string>{"slam"}));
}

// A null afterTwoSeconds means the prompt is not spelled out here but looked up under TOUCH in the
// running game's name table.
TEST_F(StartScreen, TextsFollowTheLanguage) {
    struct Case {
        const char* code;
        const char* loading;
        const char* afterTwoSeconds;
    } cases[] = {
        {"en", "Getting ready", "Touch it."},
        {"ja", "準備中", nullptr},
        {"de", "Fertig werden", nullptr},
        {"fa", "مهیا کردن", nullptr},
    };
    for (const Case& c : cases) {
        // Fresh folders for each language, so nothing saved by the previous game is loaded by this
        // one.
        test::TempFolders fresh;
        test::Game game(fresh, c.code);
        const Label* loading = game.At("Canvas/StartPanel/LoadingText").GetComponent<Label>();
        EXPECT_EQ(loading->text, c.loading) << c.code;
        game.Run(2.1f);
        // The lookup needs the game already built in the case's language, since it goes through
        // that game's name manager.
        const std::string expected =
            c.afterTwoSeconds ? c.afterTwoSeconds : game.hub->nameManager->FindNameData("TOUCH");
        EXPECT_EQ(loading->text, expected) << c.code;
        // A failed lookup hands back the key itself, and the label would then match it; this check
        // makes sure a real translation was compared.
        if (!c.afterTwoSeconds) {
            EXPECT_NE(expected, "TOUCH") << "the table translates it";
        }
    }
}

TEST_F(StartScreen, ALanguageOutsideTheTableKeepsTheSceneTexts) {
    // Has to be saved before the game is built, because the language is taken from the save at
    // launch.
    SaveSystem::SaveInt("Language", 12);
    test::Game game(folders);
    EXPECT_EQ(game.hub->lang, 12);
    EXPECT_EQ(game.At("Canvas/StartPanel/LoadingText").GetComponent<Label>()->text,
              "Getting ready");
    game.Run(2.1f);
    // Not English, so the prompt is the lookup of TOUCH; outside 1..9 the lookup gives the key.
    EXPECT_EQ(game.At("Canvas/StartPanel/LoadingText").GetComponent<Label>()->text, "TOUCH");
}

// The key obeys the same two-second sleep as the button: the first Return changes nothing, the
// second opens the lobby.
TEST_F(StartScreen, EnterKeyWorksOnlyOnceTheButtonWakes) {
    test::Game game(folders);
    input::PressKey("Return");
    EXPECT_TRUE(game.Shown("Canvas/StartPanel"));
    game.Run(2.1f);
    input::PressKey("Return");
    EXPECT_TRUE(game.Shown("Canvas/LobbyPanel"));
}

// Each navigator operation: what it shows, hides and plays.
TEST_F(StartScreen, NavigatorOperations) {
    test::Game game(folders);
    UIManager& nav = *game.scene->FindComponent<UIManager>(true);
    game.Run(2.1f);
    nav.IntoGameLobby();
    // One step of the walk below. Only the panels named in shown and hidden are checked, but
    // sounds must match exactly, so an empty list demands silence.
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<const char*> shown, hidden;
        std::vector<std::string> sounds;
    };
    // The order matters: all the cases run on one game, and each starts from the panels the one
    // before left open. CloseStudyPanel, for example, expects the section panel back because
    // OpenSectionPanel opened it earlier. A new case has to fit the state at its place in the
    // list.
    const std::vector<Case> cases = {
        {"OpenSectionPanel",
         [&] { nav.OpenSectionPanel("Fruits"); },
         {"SectionPanel", "LobbyPanel"},
         {},
         {"confirm"}},
        {"OpenAllStudyPanel", [&] { nav.OpenAllStudyPanel(); }, {"AllStudyPanel"}, {}, {"confirm"}},
        {"CloseAllStudyPanel",
         [&] { nav.CloseAllStudyPanel(); },
         {},
         {"AllStudyPanel"},
         {"cancel"}},
        {"OpenStudyPanel",
         [&] { nav.OpenStudyPanel(); },
         {"StudyPanel"},
         {"SectionPanel", "LobbyPanel"},
         {"confirm"}},
        {"CloseStudyPanel",
         [&] { nav.CloseStudyPanel(); },
         {"SectionPanel", "LobbyPanel"},
         {"StudyPanel"},
         {"cancel"}},
        {"CloseSectionPanel",
         [&] { nav.CloseSectionPanel(); },
         {"LobbyPanel"},
         {"SectionPanel"},
         {"cancel"}},
        {"OpenHousePanel",
         [&] { nav.OpenHousePanel(); },
         {"HousePanel", "LobbyPanel"},
         {},
         {"confirm"}},
        {"CloseHousePanel", [&] { nav.CloseHousePanel(); }, {}, {"HousePanel"}, {"cancel"}},
        {"OpenArchivementPanel",
         [&] { nav.OpenArchivementPanel(); },
         {"ArchivementPanel", "LobbyPanel"},
         {},
         {"confirm"}},
        {"CloseArchivementPanel",
         [&] { nav.CloseArchivementPanel(); },
         {},
         {"ArchivementPanel"},
         {"cancel"}},
        {"OpenOptionPanel",
         [&] { nav.OpenOptionPanel(); },
         {"OptionPanel"},
         {"LobbyPanel"},
         {"confirm"}},
        {"CloseOptionPanel",
         [&] { nav.CloseOptionPanel(); },
         {"LobbyPanel"},
         {"OptionPanel"},
         {"cancel"}},
        {"OpenInfoPanel", [&] { nav.OpenInfoPanel(); }, {"InfoPanel"}, {"LobbyPanel"}, {"confirm"}},
        {"CloseInfoPanel",
         [&] { nav.CloseInfoPanel(); },
         {"LobbyPanel"},
         {"InfoPanel"},
         {"cancel"}},
        {"OpenMiniGamePanel",
         [&] { nav.OpenMiniGamePanel(); },
         {"MiniGamePanel"},
         {"LobbyPanel"},
         {"confirm"}},
        {"CloseMiniGamePanel",
         [&] { nav.CloseMiniGamePanel(); },
         {"LobbyPanel"},
         {"MiniGamePanel"},
         {"cancel"}},
        {"OpenStage", [&] { nav.OpenStage(); }, {"IngamePanel"}, {"StudyPanel"}, {"start"}},
        // The navigator plays nothing here; the results screen plays its own sound (a perfect
        // count's is always the reward sound).
        {"OpenBridgePanel",
         [&] {
             // Set before the panel opens, because the results screen chooses its sound from this
             // count.
             game.records->resultCount = 8;
             nav.OpenBridgePanel();
         },
         {"BridgePanel"},
         {},
         {"reward"}},
        {"OpenTicketCheckPanel",
         [&] { nav.OpenTicketCheckPanel(); },
         {"TicketUsePanel"},
         {},
         {"confirm"}},
        {"CloseTicketCheckPanel",
         [&] { nav.CloseTicketCheckPanel(); },
         {},
         {"TicketUsePanel"},
         {"cancel"}},
        {"CloseBridgePanel", [&] { nav.CloseBridgePanel(); }, {}, {"BridgePanel"}, {}},
        {"CloseStage", [&] { nav.CloseStage(); }, {}, {"IngamePanel"}, {}},
        {"CloseLobbyPanel", [&] { nav.CloseLobbyPanel(); }, {}, {"LobbyPanel"}, {}},
        {"OpenLobbyPanel", [&] { nav.OpenLobbyPanel(); }, {"LobbyPanel"}, {}, {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case; otherwise the sounds of the earlier cases would be compared too.
        game.audio->ClearEntries();
        c.run();
        for (const char* panel : c.shown)
            EXPECT_TRUE(game.Shown(std::string("Canvas/") + panel)) << c.name << " " << panel;
        for (const char* panel : c.hidden)
            EXPECT_FALSE(game.Shown(std::string("Canvas/") + panel)) << c.name << " " << panel;
        EXPECT_EQ(game.Played(), c.sounds) << c.name;
    }
    // The name was set by the first case and must outlast all the panels opened and closed since.
    EXPECT_EQ(game.records->currentSectionName, "Fruits");
}

// Raises the hub's events directly and checks the panels after each one: a stage ends, restarts,
// ends again and goes home, then a new stage is left through EndGame.
TEST_F(StartScreen, HubEventsSwitchScreensInOrder) {
    test::Game game(folders);
    UIManager& nav = *game.scene->FindComponent<UIManager>(true);
    nav.IntoGameLobby();
    nav.OpenStage();
    // The end of a stage shows the results before it hides the quiz.
    struct Probe : Component {
        // Enabled reads through this pointer, so it must be set before the results panel is shown.
        // The flag starts false, so the test also fails if Enabled is never called.
        const Node* quiz = nullptr;
        bool quizWasShown = false;
        void Enabled() override { quizWasShown = quiz->ActiveSelf(); }
    };
    // Added while the results panel is still hidden, so Enabled runs at the moment EndStage shows
    // the panel and records whether the quiz was still active then.
    Probe& probe = game.At("Canvas/BridgePanel").AddComponent<Probe>();
    probe.quiz = &game.At("Canvas/IngamePanel");
    game.hub->EndStage();
    EXPECT_TRUE(probe.quizWasShown);
    EXPECT_TRUE(game.Shown("Canvas/BridgePanel"));
    EXPECT_FALSE(game.Shown("Canvas/IngamePanel"));
    EXPECT_TRUE(game.records->isActiveResult);

    game.hub->RestartStage();  // results go, the quiz comes back and starts again
    EXPECT_FALSE(game.Shown("Canvas/BridgePanel"));
    EXPECT_TRUE(game.Shown("Canvas/IngamePanel"));
    EXPECT_FALSE(game.records->isActiveResult);

    game.hub->EndStage();
    // Cleared after EndStage, so that the sounds of the results screen do not mix with the one
    // GoHome plays.
    game.audio->ClearEntries();
    game.hub->GoHome();
    EXPECT_TRUE(game.Shown("Canvas/LobbyPanel"));
    EXPECT_FALSE(game.Shown("Canvas/BridgePanel"));
    EXPECT_EQ(game.Played(), (std::vector<std::string>{"cancel"}));

    // EndGame is raised with the quiz open and no results shown; it must lead straight back to the
    // lobby.
    nav.OpenStage();
    game.hub->EndGame();
    EXPECT_TRUE(game.Shown("Canvas/LobbyPanel"));
    EXPECT_FALSE(game.Shown("Canvas/IngamePanel"));
}

TEST_F(StartScreen, EveryScreenIsWiredToTheHubAndTheRecords) {
    test::Game game(folders);
    EXPECT_FALSE(folders.Logged("wiring:"));
    const auto panels = game.scene->FindComponents<PanelUI>(true);
    // Keeps the loop from passing on an empty or shortened list. The search includes hidden
    // panels, which all of these are at launch.
    EXPECT_GE(panels.size(), 12u);
    for (const PanelUI* panel : panels) {
        EXPECT_EQ(panel->gcInstance, game.hub) << panel->node().Path();
        EXPECT_EQ(panel->dcInstance, game.records) << panel->node().Path();
        // Reads the panel's own switch, so a panel that is on but hidden by an inactive parent
        // still fails.
        EXPECT_FALSE(panel->node().ActiveSelf()) << panel->node().Path() << " shows at launch";
    }
}

// Each press closes at most one panel, and the start screen and the lobby stay whatever is
// pressed.
TEST_F(StartScreen, EscapeClosesTheTopmostPanel) {
    test::Game game(folders);
    UIManager& nav = *game.scene->FindComponent<UIManager>(true);
    input::PressKey("Escape");  // nothing to go back from on the start screen
    EXPECT_TRUE(game.Shown("Canvas/StartPanel"));
    nav.IntoGameLobby();
    input::PressKey("Escape");  // the lobby is the bottom screen: Escape leaves it shown
    EXPECT_TRUE(game.Shown("Canvas/LobbyPanel"));
    nav.OpenOptionPanel();
    input::PressKey("Escape");
    EXPECT_FALSE(game.Shown("Canvas/OptionPanel"));
    nav.OpenSectionPanel("Fruits");
    // Now the lobby, the section and the study list are stacked, and two presses must take them
    // off one by one from the top.
    nav.OpenAllStudyPanel();
    input::PressKey("Escape");
    EXPECT_FALSE(game.Shown("Canvas/AllStudyPanel"));
    EXPECT_TRUE(game.Shown("Canvas/SectionPanel"));
    input::PressKey("Escape");
    EXPECT_FALSE(game.Shown("Canvas/SectionPanel"));
    EXPECT_TRUE(game.Shown("Canvas/LobbyPanel"));
}

}  // namespace
}  // namespace ww
