/*
 * Finishes stages with a chosen number of right answers and checks what the results panel shows,
 * what it pays and where its buttons lead. No question is answered: Choose points the records at a
 * stage, and FinishStage sets the count and raises the end-stage event that brings the panel up.
 * Silver and the paid rewards carry over between stages, and through the save store into a game
 * built later in the same folders, so the order of plays matters in the payment test.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/Input.h"
#include "render/Display.h"
#include "rewards/BridgePanelUI.h"
#include "rewards/RewardsFixture.h"

namespace ww {
namespace {

using test::kBridge;

class Results : public test::RewardsTest {
  protected:
    // Either idle passes, so a test need not know which one was picked. The two Score animations
    // do not.
    static bool CatIdles(const test::Game& game) {
        const std::string now = Animation(game, kBridge + "/ResultCat");
        return now == "Idle_1" || now == "Idle_2";
    }
};

TEST_F(Results, TheCountGivesTheStarsTheNumberTheCatAndTheSound) {
    // The counts lie on both sides of the grade borders: 4 gives one star, 5 and 7 give two, and 8
    // gives three. The full count of 8 is the one case here that pays, 5 silver with the reward
    // sound and its own animation.
    struct Case {
        int count;
        const char* stars;
        const char* cat;  // "idle" for either happy idle
        int silverPaid;
        const char* sound;
    } cases[] = {
        {0, "stars-0", "Score_Low", 0, "bridge"},    {4, "stars-1", "Score_Low", 0, "bridge"},
        {5, "stars-2", "idle", 0, "bridge"},         {7, "stars-2", "idle", 0, "bridge"},
        {8, "stars-3", "Score_Reward", 5, "reward"},
    };
    auto game = Enter();
    int stage = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        // Taken before the stage, so the payment is checked as a difference.
        const int silver = game->records->silverFish;
        game->audio->ClearEntries();
        // Each case moves on to another stage of the section, 0 to 4, so none of them depends on a
        // reward already paid.
        Play(*game, "Animals", stage++, c.count);
        ASSERT_TRUE(game->Shown(kBridge));
        EXPECT_FALSE(game->Shown("Canvas/IngamePanel"));
        EXPECT_EQ(SpriteName(*game, kBridge + "/Stars"), c.stars);
        EXPECT_EQ(SpriteName(*game, kBridge + "/Count"), "result-count-" + std::to_string(c.count));
        EXPECT_EQ(SpriteName(*game, kBridge + "/Title"), "result-title-1");
        if (std::string(c.cat) == "idle") {
            EXPECT_TRUE(CatIdles(*game)) << Animation(*game, kBridge + "/ResultCat");
        } else {
            EXPECT_EQ(Animation(*game, kBridge + "/ResultCat"), c.cat);
        }
        EXPECT_EQ(game->records->silverFish, silver + c.silverPaid);
        EXPECT_TRUE(PlayedOneOf(*game, c.sound));
        ASSERT_TRUE(game->Tap(kBridge + "/Buttons/HomeButton/Button"));
        EXPECT_TRUE(game->Shown("Canvas/LobbyPanel"));
        EXPECT_FALSE(game->Shown(kBridge));
    }
}

TEST_F(Results, APerfectStagePaysOnceAndOnlyOncePerMode) {
    {
        // The inner block destroys this game before the next one is built. Both use the same
        // global records, controller and audio backend, and a destructor running later would reset
        // them under the second game.
        auto game = Enter();
        Play(*game, "Animals", 0, 8);
        EXPECT_EQ(game->records->silverFish, 5);
        EXPECT_EQ(Stored("SilverFish"), 5);
        // The flag's key joins the section name, the stage number and a fixed ending, and it is
        // what stops a second payment for this stage.
        EXPECT_TRUE(SaveSystem::LoadBool("Animals0Rewarded")->d09kjig);
        EXPECT_EQ(Animation(*game, kBridge + "/ResultCat"), "Score_Reward");
        // The lobby beneath already shows the new count for the way home.
        EXPECT_EQ(Text(*game, "Canvas/LobbyPanel/SilverFish/Count"), "5");

        // Replayed: three stars again, nothing paid, the cat idles.
        ASSERT_TRUE(game->Tap(kBridge + "/Buttons/ReplayButton/Button"));
        EXPECT_TRUE(game->Shown("Canvas/IngamePanel"));
        EXPECT_FALSE(game->Shown(kBridge));
        // Replay keeps the current stage, so it can be finished again without Choose.
        FinishStage(*game, 8);
        EXPECT_EQ(game->records->silverFish, 5);
        EXPECT_TRUE(CatIdles(*game)) << Animation(*game, kBridge + "/ResultCat");

        // The letter mode has a reward of its own, paid once.
        ASSERT_TRUE(game->Tap(kBridge + "/Buttons/HomeButton/Button"));
        // The same stage in the other mode counts as unpaid, which takes the silver from 5 to 10.
        game->records->ToggleModIndex();
        Play(*game, "Animals", 0, 8);
        EXPECT_EQ(game->records->silverFish, 10);
        EXPECT_EQ(Stored("SilverFish"), 10);
    }
    // After a restart both rewards are remembered.
    auto game = Enter();
    // Both modes are played again on either side of the toggle, so the starting mode makes no
    // difference. A forgotten flag would raise the total to 15 or more.
    EXPECT_EQ(game->records->silverFish, 10);
    Play(*game, "Animals", 0, 8);
    ASSERT_TRUE(game->Tap(kBridge + "/Buttons/HomeButton/Button"));
    game->records->ToggleModIndex();
    Play(*game, "Animals", 0, 8);
    EXPECT_EQ(game->records->silverFish, 10);
}

TEST_F(Results, TheNextStageButtonShowsOnlyWhileTheSectionGoesOn) {
    auto game = Enter();
    const BridgePanelUI& bridge = *game->scene->FindComponent<BridgePanelUI>(true);
    // A reference to the live layout, so the second reading below sees the values set for two
    // buttons.
    const RowLayout& row = *bridge.horizontalLayoutGroup;
    // The last valid index. Starting at last - 1 leaves exactly one stage for the next button to
    // go to.
    const int last = static_cast<int>(game->records->GetStageData("Animals")->stages.size()) - 1;

    Play(*game, "Animals", last - 1, 6);
    EXPECT_TRUE(game->Shown(kBridge + "/Buttons/NextButton"));
    EXPECT_EQ((std::array{row.paddingLeft, row.paddingTop, row.spacing}),
              (std::array{10.0f, 25.0f, 30.0f}));
    ASSERT_TRUE(game->Tap(kBridge + "/Buttons/NextButton/Button"));
    EXPECT_FALSE(game->Shown(kBridge));
    EXPECT_TRUE(game->Shown("Canvas/StudyPanel"));
    // The next button has already moved the records on, so FinishStage below ends the last stage
    // without choosing it.
    EXPECT_EQ(game->records->currentStage->stageNumber, last);

    FinishStage(*game, 6);
    EXPECT_FALSE(game->Shown(kBridge + "/Buttons/NextButton"));
    EXPECT_EQ((std::array{row.paddingLeft, row.paddingTop, row.spacing}),
              (std::array{30.0f, 15.0f, 100.0f}));
    // The two buttons left sit side by side in the middle of the screen.
    const Rect home = game->At(kBridge + "/Buttons/HomeButton").WorldRect();
    const Rect replay = game->At(kBridge + "/Buttons/ReplayButton").WorldRect();
    // The gap from the right edge of home to the left edge of replay is the spacing of 100 set for
    // two buttons.
    EXPECT_NEAR(replay.x - (home.x + home.w), 100.0f, 0.5f);
    // The outer edges add up to twice the midpoint of the pair, so a sum of 1000 puts the middle
    // at x = 500.
    EXPECT_NEAR(home.x + (replay.x + replay.w), 1000.0f, 0.5f);
    EXPECT_TRUE(game->Tap(kBridge + "/Buttons/HomeButton/Button"));
    EXPECT_TRUE(game->Shown("Canvas/LobbyPanel"));
}

TEST_F(Results, EscapeOnTheResultsGoesHome) {
    auto game = Enter();
    Play(*game, "Fruits", 0, 3);
    game->audio->ClearEntries();
    // No frame is run after this, so the key has to take effect within the call itself.
    input::PressKey("Escape");
    EXPECT_FALSE(game->Shown(kBridge));
    EXPECT_TRUE(game->Shown("Canvas/LobbyPanel"));
    EXPECT_TRUE(PlayedOneOf(*game, "cancel"));
    EXPECT_FALSE(game->records->isActiveResult);
}

// One stage finished in each interface language, drawn into build/.../screens/results-L.png
// for looking at.
TEST_F(Results, TheTitleAndTheCountInEveryLanguage) {
    // In the order of the language numbers, which start at 1: language 4 is codes[3], fa.
    const char* codes[] = {"en", "ja", "hi", "fa", "zh", "de", "es", "fr", "pt"};
    const auto screens = std::filesystem::path(WW_TEST_BINARY_DIR) / "screens";
    std::filesystem::create_directories(screens);
    std::string error;
    auto display = render::Display::OpenOffscreen(600, 960, &error);
    ASSERT_NE(display, nullptr) << error;
    for (int language = 1; language <= 9; ++language) {
        SCOPED_TRACE(codes[language - 1]);
        // Each language starts with an empty save folder, so no rewards or settings come from the
        // one before.
        test::TempFolders fresh;
        auto game = Enter(codes[language - 1]);
        ASSERT_EQ(game->records->language, language);
        // Nine languages give the counts 0 to 8, so each count is drawn once. Persian, language 4,
        // gets 3 and expects result-count-fa-3.
        const int count = language - 1;
        Play(*game, "Animals", 1, count);
        // Thirty frames, to let the panel finish coming in before it is drawn.
        game->Run(1.0f);
        EXPECT_EQ(SpriteName(*game, kBridge + "/Title"),
                  "result-title-" + std::to_string(language));
        // Persian counts in Persian digits, and its button row reads from the right: home first.
        const bool persian = language == 4;
        EXPECT_EQ(SpriteName(*game, kBridge + "/Count"),
                  (persian ? "result-count-fa-" : "result-count-") + std::to_string(count));
        for (const char* picture : {"/Title", "/Count"}) {
            // A right sprite name does not prove there is a picture behind it, so the file itself
            // is looked up.
            EXPECT_TRUE(std::filesystem::exists(
                game->At(kBridge + picture).GetComponent<Picture>()->sprite.source));
        }
        const Rect home = game->At(kBridge + "/Buttons/HomeButton").WorldRect();
        const Rect replay = game->At(kBridge + "/Buttons/ReplayButton").WorldRect();
        // Comparing with the flag tests both directions: home must lie to the right in Persian and
        // must not in the other eight.
        EXPECT_EQ(home.x > replay.x, persian);
        display->Draw(*game->scene);
        const auto png = screens / ("results-" + std::to_string(language) + ".png");
        EXPECT_TRUE(display->SaveScreenshot(png, &error)) << error;
    }
}

}  // namespace
}  // namespace ww
