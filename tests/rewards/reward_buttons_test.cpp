/*
 * Checks the two buttons that give silver fish: one on the results panel, offered after every
 * third finished stage, and one on the info panel that comes on after a wait. Either pays 15 once
 * and then goes off. Time moves only as frames are run, and Tap may run up to thirty of its own
 * while a screen changes, which counts towards the waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rewards/RewardManager.h"
#include "rewards/RewardsFixture.h"

namespace ww {
namespace {

using test::kBridge;
using test::kInfo;

const std::string kSilverButton = kBridge + "/SilverFish/Button";
const std::string kFreeButton = kInfo + "/FreeFish/Button";

class RewardButtons : public test::RewardsTest {
  protected:
    static RewardManager& Manager(test::Game& game) {
        return *game.scene->FindComponent<RewardManager>(true);
    }
    // More than a getter: each call also fails the test if the fade or either badge disagrees with
    // the button's state.
    static bool FreeFishOn(test::Game& game) {
        const RewardManager& rewards = Manager(game);
        const bool on = rewards.RewardGoldFishBtn->interactable;
        // The look and the badges always follow the button.
        EXPECT_EQ(rewards.cg->alpha, on ? 1.0f : 0.5f);
        EXPECT_EQ(rewards.noticeIcon->ActiveSelf(), on);
        EXPECT_EQ(rewards.noticeIconInner->ActiveSelf(), on);
        return on;
    }
};

TEST_F(RewardButtons, TheSilverFishButtonComesAfterEveryThirdStageOnly) {
    auto game = Enter();
    std::vector<bool> offered;
    // Seven finishes cover two full rounds and the start of a third, so the offer must come at 3
    // and 6 and be gone again at 4 and 7.
    for (int finished = 1; finished <= 7; ++finished) {
        if (finished == 1) {
            Play(*game, "Food", 0, 5);
        } else {
            ASSERT_TRUE(game->Tap(kBridge + "/Buttons/ReplayButton/Button"));
            FinishStage(*game, 5);
        }
        offered.push_back(game->Shown(kBridge + "/SilverFish"));
        if (game->Shown(kBridge + "/SilverFish")) {
            EXPECT_TRUE(game->At(kSilverButton).GetComponent<Button>()->interactable);
            EXPECT_EQ(Animation(*game, kSilverButton + "/Fish"), "Idle");
        }
    }
    EXPECT_EQ(offered, (std::vector<bool>{false, false, true, false, false, true, false}));
}

TEST_F(RewardButtons, TheSilverFishButtonPaysOncePerShowing) {
    auto game = Enter();
    // Three finishes bring the button up, as the counter goes up once in each FinishStage.
    for (int i = 0; i < 3; ++i) {
        if (i == 0) {
            Play(*game, "Food", 0, 5);
        } else {
            ASSERT_TRUE(game->Tap(kBridge + "/Buttons/ReplayButton/Button"));
            FinishStage(*game, 5);
        }
    }
    ASSERT_TRUE(game->Shown(kSilverButton));
    game->audio->ClearEntries();
    // Two presses in one frame: the first pays, the second finds the button off.
    EXPECT_TRUE(game->Tap(kSilverButton));
    EXPECT_FALSE(game->Tap(kSilverButton));
    // A direct call passes by the hit test and the button, so the method must refuse the second
    // payment by itself.
    Manager(*game).ShowSilverRewardAdClick();
    EXPECT_EQ(game->records->silverFish, 15);
    EXPECT_EQ(Stored("SilverFish"), 15);
    EXPECT_TRUE(PlayedOneOf(*game, "bubble"));
    EXPECT_EQ(Animation(*game, kSilverButton + "/Fish"), "End");
    // While the fish leaps away, and after, the button stays there and pays nothing.
    game->Run(0.3f);
    EXPECT_FALSE(game->Tap(kSilverButton));
    game->Run(2.0f);
    EXPECT_TRUE(game->Shown(kSilverButton));
    EXPECT_FALSE(game->Tap(kSilverButton));
    EXPECT_EQ(game->records->silverFish, 15);
}

TEST_F(RewardButtons, TheFreeFishButtonWaits180SecondsAfterStartAndAfterEachPayment) {
    auto game = Enter();  // 2.1 s after launch
    EXPECT_FALSE(FreeFishOn(*game));
    // 2.1 and 177.5 make 179.6 seconds, just short of 180. The 0.5 run further down goes past it.
    game->Run(177.5f);
    EXPECT_FALSE(FreeFishOn(*game));
    Nav(*game).OpenInfoPanel();
    EXPECT_FALSE(game->Tap(kFreeButton));
    game->Run(0.5f);
    EXPECT_TRUE(FreeFishOn(*game));

    game->audio->ClearEntries();
    EXPECT_TRUE(game->Tap(kFreeButton));
    EXPECT_FALSE(game->Tap(kFreeButton));
    Manager(*game).ShowGoldFishRewardedAd();
    EXPECT_EQ(game->records->silverFish, 15);
    // Despite the gold in the method's name, the payment is silver and the gold count stays at 0.
    EXPECT_EQ(game->records->goldFish, 0);
    EXPECT_EQ(Stored("SilverFish"), 15);
    EXPECT_TRUE(PlayedOneOf(*game, "bubble"));
    // Kept as a reference, so the same node can be read again once its pulse has ended.
    const Node& count = game->At(kInfo + "/SilverFish/Count");
    EXPECT_EQ(count.scale.x, 1.8f);
    EXPECT_EQ(Text(*game, kInfo + "/SilverFish/Count"), "15");
    EXPECT_FALSE(FreeFishOn(*game));
    EXPECT_EQ(Manager(*game).RoutineCount(), 1u) << "one wait at a time";

    // The wait starts anew at the payment: 179.9 seconds are still too few, and 0.2 more make
    // 180.1.
    game->Run(179.9f);
    EXPECT_EQ(count.scale.x, 1.0f);
    EXPECT_FALSE(FreeFishOn(*game));
    game->Run(0.2f);
    EXPECT_TRUE(FreeFishOn(*game));
}

}  // namespace
}  // namespace ww
