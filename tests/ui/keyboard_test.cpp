// Every screen played by keyboard alone: the focus, Enter and Space, Escape, and the keys of
// the lobby, the study list and the word quiz.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "quiz/InGameController.h"
#include "quiz/InGameSlot.h"
#include "support/GameFixture.h"
#include "ui/KeyFocus.h"
#include "ui/LobbyPanelUI.h"
#include "ui/PanelUI.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

// This prefix and the next end in a slash, so a control's name appended to either gives the full
// node path that Focused() returns.
const std::string kLobby = "Canvas/LobbyPanel/";
const std::string kSections = "Canvas/LobbyPanel/PagePanel/Sections/";

// Each test holds its game in a local variable, while nav is a plain pointer into that game's
// scene. It is good only as long as that game lives, so a test must keep what Launch returns.
class Keyboard : public ::testing::Test {
  protected:
    // From launch into the lobby by the Enter key.
    std::unique_ptr<test::Game> Launch(const std::string& languageCode = "en") {
        auto game = std::make_unique<test::Game>(folders, languageCode);
        game->Run(2.1f);
        Keys({"Return"});
        game->Run(0.5f);
        // An EXPECT rather than an ASSERT, because the ASSERT macros return without a value and
        // cannot be used in a function that returns the game.
        EXPECT_TRUE(game->Shown("Canvas/LobbyPanel"));
        // Set anew on every launch. In the tests that launch once per case, the pointer from the
        // case before belongs to a game already destroyed.
        nav = game->scene->FindComponent<UIManager>(true);
        return game;
    }
    // Presses the keys back to back with no frame between them, so each key starts from the focus
    // that the one before left.
    static void Keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) input::PressKey(key);
    }
    // No focus gives an empty string, so a failed comparison prints two paths instead of reading
    // through a null pointer.
    std::string Focused() const {
        const Button* focused = nav->keyFocus->Focused();
        return focused ? focused->node().Path() : "";
    }

    test::TempFolders folders;
    UIManager* nav = nullptr;
};

TEST_F(Keyboard, TheFocusMovesInReadingOrderAndByDirectionMirroredInPersian) {
    // The keys are pressed from a fresh lobby, whose focus rests on SilverFish. The sections lie
    // three to a row: Down, Down reaches Section0, Right goes to Section1, and Down then lands
    // three further on, at Section4. From Section0 two more Downs reach Section6 and a third
    // leaves the grid for MiniGameButton.
    struct Case {
        const char* language;
        std::vector<std::string> keys;
        std::string focused;
    } cases[] = {
        {"en", {}, kLobby + "SilverFish"},
        {"en", {"Tab"}, kLobby + "GoldFish"},
        {"en", {"Shift+Tab"}, kLobby + "ArchivementButton"},  // round to the last
        {"en", {"Down"}, kLobby + "ModeButton"},
        {"en", {"Down", "Down"}, kSections + "Section0"},
        {"en", {"Down", "Down", "Right", "Down"}, kSections + "Section4"},
        // Nothing further right: on to the next in reading order, the next row's first.
        {"en", {"Down", "Down", "Right", "Right", "Right"}, kSections + "Section3"},
        {"en", {"Down", "Down", "Down", "Down", "Down"}, kLobby + "MiniGameButton"},
        {"en", {"Down", "Down", "Down", "Down", "Right", "Down"}, "Canvas/LobbyPanel/Pages/Page1"},
        // Persian mirrors the screen and reads each row from the right.
        {"fa", {}, kLobby + "SilverFish"},
        {"fa", {"Tab"}, kLobby + "GoldFish"},
        {"fa", {"Down", "Down"}, kSections + "Section0"},
        {"fa", {"Down", "Down", "Tab"}, kSections + "Section1"},
        {"fa", {"Down", "Down", "Left"}, kSections + "Section1"},
        {"fa", {"Down", "Down", "Right"}, kLobby + "ModeButton"},  // round the row backwards
    };
    for (const Case& c : cases) {
        // The test for an empty list comes first because back() may not be called on an empty
        // vector, and the cases without keys have one.
        SCOPED_TRACE(std::string(c.language) + " after " + std::to_string(c.keys.size()) +
                     " keys, the last " + (c.keys.empty() ? "" : c.keys.back()));
        test::TempFolders fresh;
        auto game = Launch(c.language);
        Keys(c.keys);
        EXPECT_EQ(Focused(), c.focused);
    }
}

TEST_F(Keyboard, EnterAndSpacePressTheFocusFromTheLobbyIntoTheQuizAndTheRingFollows) {
    auto game = Launch();
    Node& ring = game->At("Canvas/FocusRing");
    Keys({"Down", "Down", "Right"});
    ASSERT_EQ(Focused(), kSections + "Section1");
    // The focus was already right without a frame; the ring is looked at only after a few have
    // run.
    game->Run(0.1f);
    ASSERT_TRUE(ring.ActiveSelf());
    // The comparisons are strict on all four sides: a ring of exactly the tile's size, or one
    // shifted to a side, fails.
    const Rect around = ring.WorldRect();
    const Rect tile = game->At(kSections + "Section1").WorldRect();
    EXPECT_LT(around.x, tile.x);
    EXPECT_GT(around.x + around.w, tile.x + tile.w);
    EXPECT_LT(around.y, tile.y);
    EXPECT_GT(around.y + around.h, tile.y + tile.h);

    Keys({"Return"});
    game->Run(0.5f);
    ASSERT_TRUE(game->Shown("Canvas/SectionPanel"));
    // A new screen on top: the focus starts again at its first control.
    EXPECT_EQ(Focused(), nav->TopPanel()->FocusOrder().front()->node().Path());
    Keys({"Down"});
    EXPECT_EQ(Focused(), "Canvas/SectionPanel/Stages/Stage0");
    Keys({"Space"});
    game->Run(0.5f);
    ASSERT_TRUE(game->Shown("Canvas/StudyPanel"));
    // Going back from the first control wraps round to the last, which reaches PlayButton in one
    // key however many words the list holds.
    Keys({"Shift+Tab"});
    EXPECT_EQ(Focused(), "Canvas/StudyPanel/PlayButton");
    Keys({"Return"});
    game->Run(0.5f);
    EXPECT_TRUE(game->Shown("Canvas/IngamePanel"));
}

TEST_F(Keyboard, EscapeGoesBackFromEveryScreen) {
    // The openers are plain function pointers, so the lambdas capture nothing and receive the
    // navigator and the records as arguments.
    struct Case {
        const char* name;
        void (*open)(UIManager&, DataController&);
    } cases[] = {
        {"stage list",
         [](UIManager& n, DataController& r) {
             n.OpenSectionPanel(r.stageDatas.front()->sectionName);
         }},
        {"section words",
         [](UIManager& n, DataController& r) {
             n.OpenSectionPanel(r.stageDatas.front()->sectionName);
             n.OpenAllStudyPanel();
         }},
        {"study list",
         [](UIManager& n, DataController& r) {
             n.OpenSectionPanel(r.stageDatas.front()->sectionName);
             // The section has to be opened first, since that sets currentStageData, from which
             // the stage is taken. The study list and the quiz then work on currentStage.
             r.currentStage = &r.currentStageData->stages.front();
             n.OpenStudyPanel();
         }},
        {"quiz",
         [](UIManager& n, DataController& r) {
             n.OpenSectionPanel(r.stageDatas.front()->sectionName);
             r.currentStage = &r.currentStageData->stages.front();
             n.OpenStudyPanel();
             n.OpenStage();
         }},
        {"results", [](UIManager& n, DataController&) { n.OpenBridgePanel(); }},
        {"unlock", [](UIManager& n, DataController&) { n.OpenTicketCheckPanel(); }},
        {"mini game", [](UIManager& n, DataController&) { n.OpenMiniGamePanel(); }},
        {"options", [](UIManager& n, DataController&) { n.OpenOptionPanel(); }},
        {"fish", [](UIManager& n, DataController&) { n.OpenInfoPanel(); }},
        {"cat house", [](UIManager& n, DataController&) { n.OpenHousePanel(); }},
        {"achievements", [](UIManager& n, DataController&) { n.OpenArchivementPanel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolders fresh;
        auto game = Launch();
        c.open(*nav, *game->records);
        game->Run(1.0f);
        // The screen is remembered before Escape, so the check afterwards is about this very
        // screen and not about whichever one is then on top.
        PanelUI* screen = nav->TopPanel();
        ASSERT_NE(screen, nullptr);
        // Had the opener done nothing, the lobby would be on top and the Escape below would prove
        // nothing about the case.
        ASSERT_NE(&screen->node(), nav->lobbyPanel);
        Keys({"Escape"});
        game->Run(0.5f);
        EXPECT_FALSE(screen->node().ActiveSelf());
        ASSERT_NE(nav->TopPanel(), nullptr) << "a screen is left beneath";
    }
    // The lobby is the bottom screen: Escape leaves it where it is.
    test::TempFolders fresh;
    auto game = Launch();
    Keys({"Escape"});
    EXPECT_TRUE(game->Shown("Canvas/LobbyPanel"));
}

TEST_F(Keyboard, PageKeysAndOneToThreeTurnTheLobbyPages) {
    auto game = Launch();
    auto* lobby = game->At("Canvas/LobbyPanel").GetComponent<LobbyPanelUI>();
    // Pages count from zero and keys from one: with four page buttons last is 3 and its key is
    // "4".
    const int last = static_cast<int>(lobby->pageButtons.size()) - 1;
    // The steps press "3" and expect page 2, so fewer than three pages would make the table
    // meaningless.
    ASSERT_GE(last, 2);
    const std::string lastKey = std::to_string(last + 1);
    // The steps share one game, and each starts from the page the step before left. PageUp on page
    // 0 and PageDown on the last page stay where they are.
    struct Step {
        std::string key;
        int page;
    } steps[] = {{"PageDown", 1}, {"PageUp", 0},   {"PageUp", 0},      {"3", 2},
                 {"Keypad 1", 0}, {lastKey, last}, {"PageDown", last}, {"9", last}};
    for (const Step& step : steps) {
        Keys({step.key});
        EXPECT_EQ(lobby->panelNumber, step.page) << step.key;
    }
}

TEST_F(Keyboard, AStudyWordsNumberKeyPlaysItsSound) {
    auto game = Launch();
    nav->OpenSectionPanel(game->records->stageDatas.front()->sectionName);
    game->records->currentStage = &game->records->currentStageData->stages.front();
    nav->OpenStudyPanel();
    game->Run(0.5f);
    for (int word = 0; word < 4; ++word) {
        SCOPED_TRACE(word);
        game->audio->ClearEntries();
        ASSERT_TRUE(
            game->Tap("Canvas/StudyPanel/Words/Word" + std::to_string(word) + "/SoundButton"));
        // What the button plays is the reference for the key, so the test needs no clip names.
        const std::vector<std::string> pressed = game->Played();
        // Two empty lists would compare equal, and a silent button and a silent key would then
        // pass.
        ASSERT_FALSE(pressed.empty());
        game->Run(2.0f);
        game->audio->ClearEntries();
        // Words count from zero and keys from one, so word 3 is played by "4".
        Keys({std::to_string(word + 1)});
        EXPECT_EQ(game->Played(), pressed);
        game->Run(2.0f);
    }
}

TEST_F(Keyboard, OneToFourChooseTheWordQuizsAnswers) {
    auto game = Launch();
    nav->OpenSectionPanel(game->records->stageDatas.front()->sectionName);
    game->records->currentStage = &game->records->currentStageData->stages.front();
    nav->OpenStudyPanel();
    nav->OpenStage();
    auto* quiz = game->At("Canvas/IngamePanel").GetComponent<InGameController>();
    // Waits at most 300 frames, ten seconds of game time, and then returns false, so a question
    // that never opens fails the test instead of hanging it.
    auto runUntilOpen = [&] {
        for (int i = 0; i < 300 && !quiz->IsAnswering(); ++i) game->Run(1.0f / 30.0f);
        return quiz->IsAnswering();
    };
    // Gives the key of the first slot that is, or is not, the answer. With the answer in slot 2,
    // keyFor(true) is "3" and keyFor(false) is "1". It reads the current question, so it is called
    // only once answering is open. Without a match it returns an empty string.
    auto keyFor = [&](bool right) {
        for (size_t i = 0; i < 4; ++i) {
            const bool isAnswer =
                quiz->ingameSlots[i]->backupAnswer == game->records->currentAnswerString;
            if (isAnswer == right) return std::to_string(i + 1);
        }
        return std::string();
    };
    ASSERT_TRUE(runUntilOpen());
    Keys({keyFor(true)});
    EXPECT_EQ(quiz->answerCount, 1);
    EXPECT_FALSE(quiz->IsAnswering());
    game->Run(0.5f);
    ASSERT_TRUE(runUntilOpen());
    // Both keys are worked out before either is pressed. The count stays at 1 from the first
    // question; if the second key were still accepted, it would be 2.
    Keys({keyFor(false), keyFor(true)});  // the first choice judges the question
    EXPECT_EQ(quiz->answerCount, 1);
    game->Run(0.5f);
    ASSERT_TRUE(runUntilOpen());
    Keys({"5", "0"});  // no answer has those numbers
    EXPECT_TRUE(quiz->IsAnswering());
}

}  // namespace
}  // namespace ww
