/*
 * Drives DataController through grades, rewards, unlocking and star counts on a small section
 * built by hand, without the full game. Progress wires a hub, the records and the section into a
 * scene and logs the hub's events in order, so a test can check both the stored state and what was
 * announced. Grades and rewards are kept apart for the two modes, and ToggleModIndex switches
 * between them. Tests that save make their TempFolders before Progress, so loading and saving stay
 * inside them.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "data/DataController.h"
#include "data/SaveSystem.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "support/TestEnv.h"
#include "ui/LobbyCatController.h"

namespace ww {
namespace {

// The hub with records and a hand-made section of `stages` stages named "Food".
struct Progress {
    Scene scene;
    // The three pointers look into nodes that the scene owns, so they are good only as long as it
    // lives.
    GameController* hub = nullptr;
    DataController* dc = nullptr;
    StageData* food = nullptr;
    std::vector<std::string> events;
    // Declared after the scene and the events, so the tokens are destroyed before both; the
    // callbacks write to events through this.
    std::vector<Subscription> tokens;

    explicit Progress(int stages) {
        // Both instances are static and outlast a fixture. They are cleared before building, so
        // nothing left by an earlier test is picked up, and again in the destructor, before the
        // scene takes the objects away.
        GameController::instance = nullptr;
        DataController::ResetInstance();
        Node& hubNode = scene.Root().AddChild("GameController");
        hub = &hubNode.AddComponent<GameController>();
        Node& recordsNode = hubNode.AddChild("DataController");
        dc = &recordsNode.AddComponent<DataController>();
        Node& catalogue = recordsNode.AddChild("DataBringer");
        food = &catalogue.AddChild("Food").AddComponent<StageData>();
        food->sectionName = "Food";
        // Sized once, here: currentStage and the tests hold pointers to elements, which a later
        // resize could leave dangling.
        food->stages.resize(static_cast<size_t>(stages));
        // Numbers start at 0, so the first stage is saved under "Food0".
        for (int s = 0; s < stages; ++s) food->stages[static_cast<size_t>(s)].stageNumber = s;
        dc->stageDataTransform = &catalogue;
        scene.Load();
        dc->LoadAllStageDatas();
        dc->currentStageData = food;
        dc->currentStage = &food->stages[0];
        tokens.push_back(hub->onNextStage.Subscribe([this] { events.push_back("next"); }));
        tokens.push_back(hub->onEndGame.Subscribe([this] { events.push_back("end"); }));
        tokens.push_back(hub->onUseTicket.Subscribe([this] { events.push_back("ticket"); }));
        tokens.push_back(
            hub->onUseTicketChanged.Subscribe([this] { events.push_back("changed"); }));
    }
    ~Progress() {
        GameController::instance = nullptr;
        DataController::ResetInstance();
    }
};

// The pairs sit on both sides of each step. A quiz reaches grades 1, 2 and 3 at 1, 5 and 8 right
// answers, a minigame at 10, 15 and 20; a count of -1 gives grade 0.
TEST(StageProgress, GradeTables) {
    const std::pair<int, int> quiz[] = {{-1, 0}, {0, 0}, {1, 1}, {4, 1},
                                        {5, 2},  {7, 2}, {8, 3}, {9, 3}};
    for (auto [count, grade] : quiz)
        EXPECT_EQ(DataController::GetResultToGrade(count), grade) << count;
    const std::pair<int, int> mini[] = {{0, 0},  {9, 0},  {10, 1}, {14, 1},
                                        {15, 2}, {19, 2}, {20, 3}};
    for (auto [count, grade] : mini)
        EXPECT_EQ(DataController::GetResultToGradeForMinigame(count), grade) << count;
}

TEST(StageProgress, AGradeNeverGoesDownAndAnEqualOneWritesNothing) {
    test::TempFolders folders;
    Progress p(3);
    // Six right answers lie between 5 and 7, so the grade is 2.
    p.dc->resultCount = 6;
    p.dc->SetStageGrade();
    EXPECT_EQ(SaveSystem::LoadInt("Food0")->x0fj3c2, 2);
    const auto file = SaveSystem::PathOf("Food0");
    // With the file gone, a later write would bring it back, so its absence proves that neither
    // the lower nor the equal grade was saved.
    std::filesystem::remove(file);
    p.dc->resultCount = 2;  // grade 1: lower
    p.dc->SetStageGrade();
    p.dc->resultCount = 5;  // grade 2: equal
    p.dc->SetStageGrade();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(p.food->stages[0].stageGrade, 2);
    // The other mode has its own grade, still 0 here, and its own key ending in "Char". Eight
    // right answers raise that one to 3 and leave the first at 2.
    p.dc->ToggleModIndex();
    p.dc->resultCount = 8;
    p.dc->SetStageGrade();
    EXPECT_EQ(SaveSystem::LoadInt("Food0Char")->x0fj3c2, 3);
    EXPECT_EQ(p.food->stages[0].stageGrade, 2);
}

TEST(StageProgress, TheRewardPaysOncePerStageAndMode) {
    test::TempFolders folders;
    Progress p(2);
    // The second call must find the stage already rewarded: silver fish stand at 5, not 10, until
    // the mode changes and pays its own 5.
    p.dc->SetStageRewarded();
    p.dc->SetStageRewarded();
    EXPECT_EQ(p.dc->silverFish, 5);
    EXPECT_TRUE(SaveSystem::LoadBool("Food0Rewarded")->d09kjig);
    p.dc->ToggleModIndex();
    p.dc->SetStageRewarded();
    EXPECT_EQ(p.dc->silverFish, 10);
    EXPECT_TRUE(SaveSystem::LoadBool("Food0CharRewarded")->d09kjig);
    EXPECT_EQ(SaveSystem::LoadInt("SilverFish")->x0fj3c2, 10);
}

TEST(StageProgress, NextStageMovesOnOrEndsAtTheLast) {
    test::TempFolders folders;
    Progress p(2);
    EXPECT_TRUE(p.dc->Nextable());
    p.dc->SetNextStage();
    EXPECT_EQ(p.dc->currentStage, &p.food->stages[1]);
    EXPECT_FALSE(p.dc->NextableWithOutLock());
    p.dc->SetNextStage();
    EXPECT_EQ(p.dc->currentStage, &p.food->stages[1]) << "the last stage stays current";
    EXPECT_EQ(p.events, (std::vector<std::string>{"next", "end"}));
}

TEST(StageProgress, ALockedNextStageAsksForTheUnlockPanel) {
    test::TempFolders folders;
    Progress p(2);
    p.food->stages[1].isLock = true;
    // Nextable takes the lock into account and NextableWithOutLock asks only whether a further
    // stage exists. SetNextStage then stays where it is, remembers the wanted stage in
    // ticketCheckTempStage and raises the ticket event.
    EXPECT_FALSE(p.dc->Nextable());
    EXPECT_TRUE(p.dc->NextableWithOutLock());
    p.dc->SetNextStage();
    EXPECT_EQ(p.events, (std::vector<std::string>{"ticket"}));
    EXPECT_EQ(p.dc->ticketCheckTempStage, &p.food->stages[1]);
    EXPECT_EQ(p.dc->currentStage, &p.food->stages[0]);
}

TEST(StageProgress, UnlockWithNoOrOneGoldFishInBothVariants) {
    for (bool fromResults : {true, false}) {
        test::TempFolders folders;
        Progress p(3);
        // This flag picks the variant. From the results, an unlock also moves on to the new stage
        // and raises "next" before "changed"; otherwise the current stage stays and only "changed"
        // is raised.
        p.dc->isActiveResult = fromResults;
        p.food->stages[1].isLock = true;
        p.dc->ticketCheckTempStage = &p.food->stages[1];
        p.dc->SetTempStageNumber(1);
        p.dc->UnlockStage();  // no gold fish: nothing changes
        EXPECT_TRUE(p.food->stages[1].isLock);
        EXPECT_TRUE(p.events.empty());

        // One gold fish is the whole price, so the count ends at 0.
        p.dc->SetGoldFish(1);
        p.dc->UnlockStage();
        EXPECT_EQ(p.dc->goldFish, 0);
        EXPECT_FALSE(p.food->stages[1].isLock);
        EXPECT_EQ(SaveSystem::LoadInt("FoodopenID")->x0fj3c2, 4);
        if (fromResults) {
            EXPECT_EQ(p.dc->currentStage, &p.food->stages[1]);
            EXPECT_EQ(p.events, (std::vector<std::string>{"next", "changed"}));
        } else {
            EXPECT_EQ(p.dc->currentStage, &p.food->stages[0]);
            EXPECT_EQ(p.events, (std::vector<std::string>{"changed"}));
        }
    }
}

TEST(StageProgress, StarCountsOfAFiveStageSection) {
    test::TempFolders folders;
    Progress p(5);
    // Five stages with three stars in each of two modes make 30.
    EXPECT_EQ(p.dc->CountAllStarForSection("Food"), 30);
    EXPECT_EQ(p.dc->CountAllStarForSection("Nothing"), 0);
    EXPECT_EQ(p.dc->CountStarForSection("Food"), 0);
    EXPECT_FALSE(p.dc->MaxStarForSectionByMod("Food"));
    // An unknown section has no stars to miss, so it counts as complete, though its total is 0.
    EXPECT_TRUE(p.dc->MaxStarForSectionByMod("Nothing"));
    for (auto& stage : p.food->stages) stage.stageGrade = 3;
    EXPECT_TRUE(p.dc->MaxStarForSectionByMod("Food"));
    p.dc->ToggleModIndex();
    EXPECT_FALSE(p.dc->MaxStarForSectionByMod("Food")) << "it follows the mode";
    for (auto& stage : p.food->stages) stage.charStageGrade = 3;
    EXPECT_EQ(p.dc->CountStarForSection("Food"), 30);
    EXPECT_EQ(p.dc->GetStageData("Food"), p.food);
    // Section names are matched with their case.
    EXPECT_EQ(p.dc->GetStageData("food"), nullptr);
}

}  // namespace
}  // namespace ww
