/*
 * Plays the cat house through taps on a whole game and checks what a purchase changes: the fish,
 * the saved keys, the state of the house cats, the sounds, and the skin worn on the other screens.
 * EnterHouse launches a game and opens the house; the static helpers then read that game by node
 * path or read the save directly. The save folders belong to the fixture, so a second EnterHouse
 * in one test acts as a restart on the same data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/SaveSystem.h"
#include "platform/Figure.h"
#include "support/GameFixture.h"
#include "ui/HouseCatController.h"
#include "ui/HousePanelUI.h"

namespace ww {
namespace {

const std::string kHouse = "Canvas/HousePanel";
const std::string kBuy = kHouse + "/GetButton/BuyButton";

std::string Cat(int skin) {
    return kHouse + "/Cats/Cat" + std::to_string(skin);
}

class House : public ::testing::Test {
  protected:
    // Launch and open the cat house from the lobby.
    std::unique_ptr<test::Game> EnterHouse() {
        // The checks in this helper are EXPECT because gtest's ASSERT macros can't be used in a
        // function that returns a value.
        auto game = std::make_unique<test::Game>(folders);
        game->Run(2.1f);
        EXPECT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        EXPECT_TRUE(game->Tap("Canvas/LobbyPanel/HouseButton"));
        // Drops the sounds of launch and of the two taps, so Played reports what the test itself
        // causes.
        game->audio->ClearEntries();
        return game;
    }
    static HousePanelUI& Ui(const test::Game& game) {
        return *game.scene->FindComponent<HousePanelUI>(true);
    }
    // Prices come from the game's own data, so the tests set fish relative to them and hold when a
    // price changes.
    static int Price(const test::Game& game, int skin) {
        return Ui(game).catSkinDatas[static_cast<size_t>(skin)].SkinPrice();
    }
    // Returns a reference into the live component, so it must not outlive the game.
    static const std::string& StateOf(const test::Game& game, int skin) {
        return game.At(Cat(skin) + "/Figure").GetComponent<HouseCatController>()->state;
    }
    static std::string SkinOf(const test::Game& game, const std::string& path) {
        return game.At(path).GetComponent<FigureDisplay>()->Skeleton().Skin();
    }
    static std::string Text(const test::Game& game, const std::string& path) {
        return game.At(path).GetComponent<Label>()->text;
    }
    // A missing key reads as -1, which keeps it apart from a stored 0.
    static int StoredInt(const std::string& key) {
        return SaveSystem::LoadInt(key).value_or(FVG3(-1)).x0fj3c2;
    }
    // A missing key reads as false here, the same as a stored false. A test that must tell them
    // apart asks LoadBool for has_value itself.
    static bool StoredBought(int skin) {
        return SaveSystem::LoadBool("Skin" + std::to_string(skin)).value_or(F9XJ(false)).d09kjig;
    }
    static bool Played(const test::Game& game, const std::string& clip) {
        for (const std::string& played : game.Played()) {
            if (played == clip) return true;
        }
        return false;
    }
    // For sounds that have several clips under one prefix, where any of them will do.
    static bool PlayedOneOf(const test::Game& game, const std::string& prefix) {
        for (const std::string& clip : game.Played()) {
            if (clip.starts_with(prefix)) return true;
        }
        return false;
    }
    test::TempFolders folders;
};

TEST_F(House, AFreshInstallOwnsTheFirstSkinAndTooFewFishChangeNothing) {
    auto game = EnterHouse();
    const int price = Price(*game, 1);
    // One fish short, the closest amount that must still be refused. The house is closed and
    // opened again so that it comes up with this count.
    game->records->SetGoldFish(price - 1);
    ASSERT_TRUE(game->Tap(kHouse + "/CloseButton"));
    ASSERT_TRUE(game->Tap("Canvas/LobbyPanel/HouseButton"));
    game->audio->ClearEntries();
    EXPECT_EQ(StateOf(*game, 0), "Select");
    for (int skin = 1; skin < static_cast<int>(Ui(*game).catSkinDatas.size()); ++skin) {
        EXPECT_EQ(StateOf(*game, skin), "Inactive") << skin;
    }
    EXPECT_FALSE(game->Shown(kBuy));

    // A skin not owned is offered with its face and price; the worn skin stays.
    ASSERT_TRUE(game->Tap(Cat(1)));
    EXPECT_TRUE(game->Shown(kBuy));
    EXPECT_EQ(SkinOf(*game, kBuy + "/FaceBack/Face"), "1");
    EXPECT_EQ(Text(*game, kBuy + "/Price"), std::to_string(price));
    EXPECT_TRUE(PlayedOneOf(*game, "pop_up"));
    EXPECT_EQ(game->records->skinNumber, 0);
    // With the list emptied, an empty result after the second tap shows that this tap made no
    // sound.
    game->audio->ClearEntries();
    ASSERT_TRUE(game->Tap(Cat(1)));
    EXPECT_TRUE(game->Played().empty()) << "tapping the picked skin again does nothing";

    ASSERT_TRUE(game->Tap(kBuy));
    EXPECT_EQ(game->records->goldFish, price - 1);
    EXPECT_EQ(StoredInt("GoldFish"), price - 1);
    // The key must be absent, not merely false: a refused purchase writes nothing for the skin.
    EXPECT_FALSE(SaveSystem::LoadBool("Skin1").has_value());
    EXPECT_FALSE(Ui(*game).catSkinDatas[1].IsUnlock());
    EXPECT_EQ(game->records->skinNumber, 0);
    EXPECT_EQ(Text(*game, kHouse + "/GoldFish/Count"), std::to_string(price - 1));
    // The count swells to 1.3 at a refusal, against 1.8 at a purchase, and is back at 1.0 after
    // 0.4 seconds.
    EXPECT_FLOAT_EQ(game->At(kHouse + "/GoldFish/Count").scale.x, 1.3f);
    EXPECT_TRUE(Played(*game, "x"));
    EXPECT_TRUE(game->Shown(kBuy)) << "the button stays for another try";
    EXPECT_EQ(StateOf(*game, 1), "Inactive");
    EXPECT_NE(StateOf(*game, 0), "Select") << "the worn cat leaves Select for an idle";
    game->Run(0.4f);
    EXPECT_FLOAT_EQ(game->At(kHouse + "/GoldFish/Count").scale.x, 1.0f);
}

TEST_F(House, ABoughtSkinIsWornByEveryCatAndStaysBoughtAndWornAfterARestart) {
    const int skin = 4;
    {
        auto game = EnterHouse();
        const int price = Price(*game, skin);
        game->records->SetGoldFish(price);  // exactly enough
        ASSERT_TRUE(game->Tap(Cat(skin)));
        ASSERT_TRUE(game->Tap(kBuy));
        // A price equal to the fish held is affordable and leaves exactly 0, in memory and in the
        // save.
        EXPECT_EQ(game->records->goldFish, 0);
        EXPECT_EQ(StoredInt("GoldFish"), 0);
        EXPECT_TRUE(StoredBought(skin));
        EXPECT_EQ(StoredInt("Skin"), skin);
        EXPECT_FALSE(game->Shown(kBuy));
        EXPECT_EQ(StateOf(*game, skin), "Select");
        EXPECT_TRUE(PlayedOneOf(*game, "buy"));
        EXPECT_TRUE(PlayedOneOf(*game, "cat_o_")) << "the select sound";
        EXPECT_FLOAT_EQ(game->At(kHouse + "/GoldFish/Count").scale.x, 1.8f);
        // The lobby's count and the two cats below are checked with the house still open, so the
        // purchase has to reach screens that are not in front.
        EXPECT_EQ(Text(*game, "Canvas/LobbyPanel/GoldFish/Count"), "0");
        EXPECT_EQ(SkinOf(*game, "Canvas/LobbyPanel/LobbyCat"), std::to_string(skin));
        EXPECT_EQ(SkinOf(*game, "Canvas/SectionPanel/Cat"), std::to_string(skin));

        // Owned skins are worn at a tap, with no offer and no charge.
        ASSERT_TRUE(game->Tap(Cat(0)));
        // Going to skin 0 first makes the next tap a real change, as a tap on the picked skin does
        // nothing.
        EXPECT_EQ(game->records->skinNumber, 0);
        ASSERT_TRUE(game->Tap(Cat(skin)));
        EXPECT_FALSE(game->Shown(kBuy));
        EXPECT_EQ(game->records->skinNumber, skin);
        EXPECT_EQ(game->records->goldFish, 0);

        // The other cats put the skin on when they are next shown.
        ASSERT_TRUE(game->Tap(kHouse + "/CloseButton"));
        ASSERT_TRUE(game->Tap("Canvas/LobbyPanel/PagePanel/Sections/Section0"));
        ASSERT_TRUE(game->Tap("Canvas/SectionPanel/Stages/Stage0"));
        EXPECT_EQ(SkinOf(*game, "Canvas/StudyPanel/Cat"), std::to_string(skin));
    }
    // The first game ended with the scope above, so this one knows the skin from the save alone.
    auto game = EnterHouse();
    EXPECT_EQ(SkinOf(*game, "Canvas/StartPanel/LoadingCat"), std::to_string(skin));
    EXPECT_EQ(SkinOf(*game, "Canvas/LobbyPanel/LobbyCat"), std::to_string(skin));
    EXPECT_TRUE(Ui(*game).catSkinDatas[static_cast<size_t>(skin)].IsUnlock());
    EXPECT_EQ(StateOf(*game, skin), "Select");
    // Owned but not worn: neither Inactive like an unbought skin nor required to be Select.
    EXPECT_NE(StateOf(*game, 0), "Inactive");
    EXPECT_EQ(StateOf(*game, 1), "Inactive");
    ASSERT_TRUE(game->Tap(Cat(0)));
    ASSERT_TRUE(game->Tap(Cat(skin)));
    EXPECT_FALSE(game->Shown(kBuy)) << "a bought skin is never offered again";
    EXPECT_EQ(game->records->skinNumber, skin);
}

TEST_F(House, ABoughtSkinIsWornByTheQuizCatOnTheNextStageAndByTheResultsCat) {
    const std::string quizCat = "Canvas/IngamePanel/Pawlet";
    // A failed assertion in this lambda leaves the lambda only; the test goes on.
    const auto playStage = [](test::Game& game, int stage) {
        ASSERT_TRUE(game.Tap("Canvas/LobbyPanel/PagePanel/Sections/Section0"));
        ASSERT_TRUE(game.Tap("Canvas/SectionPanel/Stages/Stage" + std::to_string(stage)));
        ASSERT_TRUE(game.Tap("Canvas/StudyPanel/PlayButton"));
        game.Run(0.5f);
    };
    const int skin = 2;
    auto game = EnterHouse();
    ASSERT_TRUE(game->Tap(kHouse + "/CloseButton"));
    playStage(*game, 0);
    // The quiz cat is shown once in the first skin, so the second stage proves that it changes an
    // outfit already put on.
    EXPECT_EQ(SkinOf(*game, quizCat), "0");
    // Ends the stage without playing it through, which brings back the lobby for the purchase.
    game->hub->EndGame();
    game->Run(0.5f);

    game->records->SetGoldFish(Price(*game, skin));
    ASSERT_TRUE(game->Tap("Canvas/LobbyPanel/HouseButton"));
    ASSERT_TRUE(game->Tap(Cat(skin)));
    ASSERT_TRUE(game->Tap(kBuy));
    ASSERT_TRUE(game->Tap(kHouse + "/CloseButton"));
    playStage(*game, 1);
    EXPECT_TRUE(game->Shown(quizCat));
    EXPECT_EQ(SkinOf(*game, quizCat), std::to_string(skin));

    // Every question left to run out: the stage ends on the results screen, whose cat wears it too.
    for (int s = 0; s < 120 && !game->Shown("Canvas/BridgePanel"); ++s) game->Run(1.0f);
    // The wait above is capped at 120 game seconds, so a stage that does not end fails here and
    // not at the skin check.
    ASSERT_TRUE(game->Shown("Canvas/BridgePanel"));
    EXPECT_EQ(SkinOf(*game, "Canvas/BridgePanel/ResultCat"), std::to_string(skin));
}

}  // namespace
}  // namespace ww
