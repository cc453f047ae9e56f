/*
 * Checks the panel that trades one goldfish for opening a locked stage, reached from the results
 * or from the stage list. CheckUseTicket on the hub opens it, or the next button does when the
 * stage ahead is locked. The unlock button then either refuses with a message and keeps the fish,
 * or spends it, opens the stage and moves on to study. The tests follow the message, the records
 * and the save store to see that a refusal costs nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/NameManager.h"
#include "rewards/RewardsFixture.h"

namespace ww {
namespace {

using test::kBridge;
using test::kTicket;

const std::string kMessage = kTicket + "/Card/Message";
const std::string kUnlock = kTicket + "/Card/UnlockButton";

class UnlockPanel : public test::RewardsTest {};

TEST_F(UnlockPanel, WithoutAGoldFishItRefusesAndChangesNothing) {
    auto game = Enter();
    Play(*game, "Animals", 0, 5);
    game->hub->CheckUseTicket();
    ASSERT_TRUE(game->Shown(kTicket));
    EXPECT_TRUE(game->Shown(kBridge)) << "the panel opens over the results";
    EXPECT_EQ(Text(*game, kMessage), "Use goldfish to open the next stage.");
    game->audio->ClearEntries();
    EXPECT_TRUE(game->Tap(kUnlock));
    EXPECT_EQ(Text(*game, kMessage), "No goldfish");
    EXPECT_TRUE(PlayedOneOf(*game, "x"));
    EXPECT_EQ(game->records->goldFish, 0);
    EXPECT_EQ(game->records->currentStage->stageNumber, 0);
    EXPECT_TRUE(game->Shown(kTicket));
    // Closed and opened again, it offers the unlock afresh.
    EXPECT_TRUE(game->Tap(kTicket + "/Card/CloseButton"));
    EXPECT_FALSE(game->Shown(kTicket));
    // The message has to be set at each opening, or the refusal from the last visit would still
    // stand here.
    game->hub->CheckUseTicket();
    EXPECT_EQ(Text(*game, kMessage), "Use goldfish to open the next stage.");
}

TEST_F(UnlockPanel, WithNothingLockedTheGoldFishIsKept) {
    // With a fish in hand, a refusal can only come from the stage being open already.
    SaveSystem::SaveInt("GoldFish", 1);
    auto game = Enter();
    struct Case {
        const char* where;
        bool fromResults;
    } cases[] = {{"results", true}, {"stage list", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        if (c.fromResults) {
            Play(*game, "Animals", 0, 5);
        } else {
            Nav(*game).OpenSectionPanel("Animals");
            // From the list no stage has just been finished, so the wanted one is passed as the
            // temporary number.
            game->records->SetTempStageNumber(2);
        }
        game->hub->CheckUseTicket();
        game->audio->ClearEntries();
        EXPECT_TRUE(game->Tap(kUnlock));
        EXPECT_EQ(Text(*game, kMessage), "This stage is already open.");
        EXPECT_TRUE(PlayedOneOf(*game, "x"));
        EXPECT_EQ(game->records->goldFish, 1);
        EXPECT_EQ(Stored("GoldFish"), 1);
        // Stored gives -1 for a key that was never written.
        EXPECT_EQ(Stored("AnimalsopenID"), -1) << "no open counter written";
        EXPECT_TRUE(game->Tap(kTicket + "/Card/CloseButton"));
        // Only the results lie beneath the panel in the first case. Going home clears them before
        // the second case opens the list.
        if (c.fromResults) {
            EXPECT_TRUE(game->Tap(kBridge + "/Buttons/HomeButton/Button"));
        }
    }
}

TEST_F(UnlockPanel, AGoldFishOpensALockedNextStageFromTheResults) {
    SaveSystem::SaveInt("GoldFish", 1);
    auto game = Enter();
    // Locks the stage in the loaded data, which Play then uses as well. It must come after Enter,
    // as the data belongs to that game.
    game->records->GetStageData("Animals")->stages[1].isLock = true;
    Play(*game, "Animals", 0, 6);
    ASSERT_TRUE(game->Tap(kBridge + "/Buttons/NextButton/Button"));
    ASSERT_TRUE(game->Shown(kTicket));
    EXPECT_EQ(game->records->currentStage->stageNumber, 0) << "not moved on before paying";
    game->audio->ClearEntries();
    // Pressed twice in one frame: the panel is gone after the first press.
    EXPECT_TRUE(game->Tap(kUnlock));
    EXPECT_FALSE(game->Tap(kUnlock));
    EXPECT_EQ(game->records->goldFish, 0);
    EXPECT_EQ(Stored("GoldFish"), 0);
    // Opening the stage writes the counter that a refusal leaves unwritten.
    EXPECT_EQ(Stored("AnimalsopenID"), 4);
    EXPECT_FALSE(game->records->GetStageData("Animals")->stages[1].isLock);
    EXPECT_EQ(game->records->currentStage->stageNumber, 1);
    EXPECT_FALSE(game->Shown(kTicket));
    EXPECT_FALSE(game->Shown(kBridge));
    EXPECT_TRUE(game->Shown("Canvas/StudyPanel"));
    EXPECT_TRUE(PlayedOneOf(*game, "unlock"));
}

TEST_F(UnlockPanel, OtherLanguagesShowTheTablesSentenceAlone) {
    auto game = Enter("ja");
    Play(*game, "Animals", 0, 5);
    game->hub->CheckUseTicket();
    // The label must equal the table's entry as a whole, so any English words added to it would
    // fail.
    EXPECT_EQ(Text(*game, kMessage), game->hub->nameManager->FindNameData("Use"));
    EXPECT_EQ(Text(*game, kMessage).find("goldfish"), std::string::npos);
    EXPECT_EQ(game->At(kMessage).GetComponent<Label>()->language, 2);
}

}  // namespace
}  // namespace ww
