/*
 * Checks the fish counts on the info panel, the exchange of thirty silver for one gold, and the
 * limits the totals keep. Counts are saved before Enter builds the game, because the records take
 * them in at the start. Afterwards the same number is looked for in the records, in the save store
 * and on the labels, which have to agree.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "rewards/RewardsFixture.h"

namespace ww {
namespace {

using test::kInfo;

const std::string kSilver = kInfo + "/SilverFish/Count";
const std::string kGold = kInfo + "/GoldFish/Count";

class FishPanel : public test::RewardsTest {};

TEST_F(FishPanel, ShowsBothCountsFromTheLobby) {
    SaveSystem::SaveInt("SilverFish", 42);
    SaveSystem::SaveInt("GoldFish", 3);
    auto game = Enter();
    EXPECT_TRUE(game->Tap("Canvas/LobbyPanel/GoldFish"));
    EXPECT_TRUE(game->Shown(kInfo));
    EXPECT_FALSE(game->Shown("Canvas/LobbyPanel"));
    EXPECT_EQ(Text(*game, kSilver), "42");
    EXPECT_EQ(Text(*game, kGold), "3");
    EXPECT_EQ(Text(*game, kInfo + "/Title"), "STORE");
    EXPECT_EQ(SpriteName(*game, kInfo + "/FreeFish/Button/Icon"), "gift");
    EXPECT_TRUE(game->Tap(kInfo + "/CloseButton"));
    EXPECT_TRUE(game->Shown("Canvas/LobbyPanel"));
}

TEST_F(FishPanel, ExchangesThirtySilverForOneGoldAndRefusesWithFewer) {
    // lastPulse is the scale right after the final press, 1.8 when it paid and 1.3 when it was
    // refused. With 90 silver three presses use up everything, so the fourth is refused and leaves
    // 0 silver and 3 gold.
    struct Case {
        int silver;
        int presses;
        int silverAfter;
        int goldAfter;
        float lastPulse;
        const char* lastSound;
    } cases[] = {
        {29, 1, 29, 0, 1.3f, "x"},
        {30, 1, 0, 1, 1.8f, "buy"},
        {90, 3, 0, 3, 1.8f, "buy"},
        {90, 4, 0, 3, 1.3f, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.silver) + " silver, " + std::to_string(c.presses) +
                     " presses");
        // Declared before the game, so that the folder outlives it and one case's saved counts do
        // not reach the next.
        test::TempFolders fresh;
        SaveSystem::SaveInt("SilverFish", c.silver);
        auto game = Enter();
        Nav(*game).OpenInfoPanel();
        for (int i = 0; i < c.presses; ++i) {
            // Cleared before each press, so the sound check below hears the last press alone.
            game->audio->ClearEntries();
            ASSERT_TRUE(game->Tap(kInfo + "/ExchangeButton"));
        }
        EXPECT_EQ(game->records->silverFish, c.silverAfter);
        EXPECT_EQ(game->records->goldFish, c.goldAfter);
        EXPECT_EQ(Stored("SilverFish"), c.silverAfter);
        // A refused exchange writes nothing at all.
        EXPECT_EQ(Stored("GoldFish"), c.goldAfter == 0 ? -1 : c.goldAfter);
        EXPECT_EQ(Text(*game, kSilver), std::to_string(c.silverAfter));
        EXPECT_EQ(Text(*game, kGold), std::to_string(c.goldAfter));
        EXPECT_EQ(game->At(kSilver).scale.x, c.lastPulse);
        EXPECT_EQ(game->At(kGold).scale.x, c.lastPulse);
        EXPECT_TRUE(PlayedOneOf(*game, c.lastSound));
        game->Run(0.4f);
        EXPECT_EQ(game->At(kSilver).scale.x, 1.0f);
        EXPECT_EQ(game->At(kGold).scale.x, 1.0f);
    }
}

TEST_F(FishPanel, CountsStayBetweenZeroAndTheLargestIntWhateverTheFileSays) {
    SaveSystem::SaveInt("SilverFish", -40);
    SaveSystem::SaveInt("GoldFish", INT_MAX);
    auto game = Enter();
    DataController& records = *game->records;
    EXPECT_EQ(records.silverFish, 0);
    // One more on top of INT_MAX has to stop there; a plain addition would overflow.
    records.AddGoldFish(1);
    EXPECT_EQ(records.goldFish, INT_MAX);
    EXPECT_EQ(Stored("GoldFish"), INT_MAX);
    records.SubSilverFish(30);
    EXPECT_EQ(records.silverFish, 0);
    // Starting from 0 this lands exactly on INT_MAX, so the 15 that follow must be dropped.
    records.AddSilverFish(INT_MAX);
    records.AddSilverFish(15);
    EXPECT_EQ(records.silverFish, INT_MAX);
    records.SetGoldFish(-1);
    EXPECT_EQ(Stored("GoldFish"), 0);
}

}  // namespace
}  // namespace ww
