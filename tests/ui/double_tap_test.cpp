// The second tap of a quick double tap (or the second Enter) lands on a screen that is still
// coming in: it takes no taps then, and neither do the screens beneath it. Once it is in, it
// takes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "support/GameFixture.h"

namespace ww {
namespace {

const std::string kLobby = "Canvas/LobbyPanel";
const std::string kSection0 = "Canvas/LobbyPanel/PagePanel/Sections/Section0";

class DoubleTap : public ::testing::Test {
  protected:
    std::unique_ptr<test::Game> EnterLobby() {
        auto game = std::make_unique<test::Game>(folders);
        game->Run(2.1f);
        EXPECT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        return game;
    }
    // A tap through the hit test that does not wait for anything, as a quick finger.
    static Vec2 Centre(test::Game& game, const std::string& path) {
        const Rect r = game.At(path).WorldRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    static void TapAt(test::Game& game, Vec2 point) {
        if (Button* hit = FindButtonAt(game.scene->Root(), point)) hit->Press();
    }
    test::TempFolders folders;
};

TEST_F(DoubleTap, TheSecondTapLandsNowhereWhileTheNewScreenComesIn) {
    struct Case {
        std::vector<std::string> before;  // pressed one by one, each screen let in
        std::string tapped;               // tapped twice, 0.05 s apart
        std::string shown;                // what the first tap opened
        std::string notShown;             // what the second tap would have reached
    };
    const std::vector<Case> cases = {
        // The stage list comes in over the lobby: the second tap met a stage entry.
        {{}, kSection0, "Canvas/SectionPanel", "Canvas/StudyPanel"},
        // The options come in where the lobby's options button was: it met their close button.
        {{}, kLobby + "/OptionsButton", "Canvas/OptionPanel", kLobby},
        // The lobby comes back under the stage list's close button: it met the options button.
        {{kSection0}, "Canvas/SectionPanel/CloseButton", kLobby, "Canvas/OptionPanel"},
        // The stage list comes back under the study list's back arrow: it met the fish count.
        {{kSection0, "Canvas/SectionPanel/Stages/Stage0"},
         "Canvas/StudyPanel/Header/BackButton",
         "Canvas/SectionPanel",
         "Canvas/InfoPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapped);
        auto game = EnterLobby();
        for (const std::string& path : c.before) ASSERT_TRUE(game->Tap(path)) << path;
        game->Settle();
        const Vec2 point = Centre(*game, c.tapped);
        TapAt(*game, point);
        game->Run(0.05f);
        TapAt(*game, point);
        game->Run(0.5f);
        EXPECT_TRUE(game->Shown(c.shown));
        EXPECT_FALSE(game->Shown(c.notShown));
    }
}

TEST_F(DoubleTap, TheSecondEnterOfAQuickDoubleEnterPressesNothingOnTheNewScreen) {
    auto game = EnterLobby();
    game->Settle();
    // The focus starts on the silver fish count, which opens the fish panel; the panel's first
    // control is its close button.
    input::PressKey("Return");
    ASSERT_TRUE(game->Shown("Canvas/InfoPanel"));
    game->Run(0.05f);
    input::PressKey("Return");
    game->Run(0.5f);
    EXPECT_TRUE(game->Shown("Canvas/InfoPanel"));
    // Once the panel is in, Enter presses its focused control again.
    input::PressKey("Return");
    EXPECT_FALSE(game->Shown("Canvas/InfoPanel"));
}

TEST_F(DoubleTap, AScreenThatHasComeInTakesTaps) {
    auto game = EnterLobby();
    game->Settle();
    const Vec2 point = Centre(*game, kSection0);
    TapAt(*game, point);
    game->Run(0.2f);
    // The stage list lies there now, and its entry takes the tap.
    TapAt(*game, point);
    EXPECT_TRUE(game->Shown("Canvas/StudyPanel"));
}

}  // namespace
}  // namespace ww
