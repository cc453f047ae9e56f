/*
 * Checks the player's records: their defaults, how changes are saved, and what a later launch
 * reads back. Each Records object stands for one launch, with a hub and a records controller
 * loaded in a new scene. Launches within a test share its folders, so a second Records shows what
 * was really stored and not what was still in memory. Most values go through SaveSystem, while the
 * music and effects switches live in the preferences.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "data/DataController.h"
#include "data/SaveSystem.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

// The hub with the records controller beneath it, as the game's scene has them.
struct Records {
    Scene scene;
    GameController* hub = nullptr;
    DataController* dc = nullptr;
    // Both statics are cleared before the nodes are made. Without that, a hub from another Records
    // that is still alive would make this one remove itself.
    Records() {
        GameController::instance = nullptr;
        DataController::ResetInstance();
        Node& hubNode = scene.Root().AddChild("GameController");
        hub = &hubNode.AddComponent<GameController>();
        dc = &hubNode.AddChild("DataController").AddComponent<DataController>();
        scene.Load();
    }
    // The statics point into this scene, so they are cleared before the scene member is destroyed.
    ~Records() {
        GameController::instance = nullptr;
        DataController::ResetInstance();
    }
};

class DataControllerTest : public ::testing::Test {
  protected:
    // GoogleTest makes a new fixture object for each test, so no test sees the records of another,
    // while all launches inside one test do share them.
    test::TempFolders folders;
};

TEST_F(DataControllerTest, FirstLaunchDefaults) {
    locale::OverrideLanguageCode("en");
    Records r;
    EXPECT_EQ(r.dc->silverFish, 0);
    EXPECT_EQ(r.dc->goldFish, 0);
    EXPECT_EQ(r.dc->earnedFish, 0);
    EXPECT_TRUE(r.dc->GetIsBGM());
    EXPECT_TRUE(r.dc->GetIsSFX());
    EXPECT_EQ(r.dc->modIndex, 0);
    EXPECT_EQ(r.dc->skinNumber, 0);
    EXPECT_EQ(r.dc->isPhonix, 0);
    // The two defaults agree: 1638245324 / 86400 is 18961 and a fraction.
    EXPECT_DOUBLE_EQ(r.dc->dailyRewardDateSecond, 1638245324.0);
    EXPECT_DOUBLE_EQ(r.dc->dailyRewardDateDays, 18961.0);
    // Language 1 follows from the "en" override above; the hub must hold the same number after
    // loading.
    EXPECT_EQ(r.dc->language, 1);
    EXPECT_EQ(r.hub->lang, 1);
    EXPECT_EQ(r.hub->dcInstance, r.dc);
    EXPECT_EQ(DataController::GetInstance(), r.dc);
    EXPECT_EQ(r.scene.TargetFrameRate(), 30);
}

TEST_F(DataControllerTest, DeviceLanguageTable) {
    // The last three codes have no number of their own in the table and fall back to 1, the number
    // of English.
    const std::pair<const char*, int> cases[] = {{"en", 1}, {"ja", 2}, {"hi", 3}, {"fa", 4},
                                                 {"zh", 5}, {"de", 6}, {"es", 7}, {"fr", 8},
                                                 {"pt", 9}, {"ko", 1}, {"it", 1}, {"ru", 1}};
    for (const auto& [code, number] : cases) EXPECT_EQ(LanguageNumberForCode(code), number) << code;
}

TEST_F(DataControllerTest, ChoosesTheLanguageOnceAndTreatsZeroAsUnchosen) {
    // Three launches in a row, each closed by its braces. The first stores 5 for "zh", the second
    // keeps it although the device now says "fr", and the third finds 0 and chooses again, giving
    // 8.
    locale::OverrideLanguageCode("zh");
    {
        Records r;
        EXPECT_EQ(r.dc->language, 5);
    }
    locale::OverrideLanguageCode("fr");
    {
        Records r;
        EXPECT_EQ(r.dc->language, 5) << "a stored language is kept";
    }
    SaveSystem::SaveInt("Language", 0);
    {
        Records r;
        EXPECT_EQ(r.dc->language, 8) << "0 means not chosen";
    }
}

TEST_F(DataControllerTest, SetLanguageSavesAndUpdatesTheHubAtOnce) {
    Records r;
    r.dc->SetLanguage(7);
    EXPECT_EQ(r.hub->lang, 7);
    // LoadInt gives an empty result when there is no number under the key, so the value is read
    // here only after a save.
    EXPECT_EQ(SaveSystem::LoadInt("Language")->x0fj3c2, 7);
}

TEST_F(DataControllerTest, TogglesFromOddStoredValues) {
    // 5 is neither state of a switch, and the two toggles treat it differently: ModIndex goes to
    // 1, as if it had been off, and Phonix goes to 0, as if it had been on. From then on both
    // alternate between 0 and 1.
    SaveSystem::SaveInt("ModIndex", 5);
    SaveSystem::SaveInt("Phonix", 5);
    Records r;
    r.dc->ToggleModIndex();
    EXPECT_EQ(r.dc->modIndex, 1);
    r.dc->ToggleModIndex();
    EXPECT_EQ(r.dc->modIndex, 0);
    EXPECT_EQ(SaveSystem::LoadInt("ModIndex")->x0fj3c2, 0);
    r.dc->TogglePhonixMode();
    EXPECT_EQ(r.dc->isPhonix, 0);
    r.dc->TogglePhonixMode();
    EXPECT_EQ(r.dc->isPhonix, 1);
    EXPECT_EQ(SaveSystem::LoadInt("Phonix")->x0fj3c2, 1);
}

TEST_F(DataControllerTest, CountsAreSavedInTheCallThatChangesThem) {
    SaveSystem::SaveInt("GoldFish", 3);
    Records r;
    r.dc->AddGoldFish(10);
    // Read back from the store rather than from the controller: 3 saved before the launch and 10
    // added make 13.
    EXPECT_EQ(SaveSystem::LoadInt("GoldFish")->x0fj3c2, 13);
    r.dc->SubSilverFish(4);  // a count never goes below zero, even when a caller forgets
    EXPECT_EQ(SaveSystem::LoadInt("SilverFish")->x0fj3c2, 0);
    r.dc->AddEarnedFish();
    EXPECT_EQ(SaveSystem::LoadInt("EarnedFish")->x0fj3c2, 1);
    r.dc->SetDidReview();
    r.dc->SetDidPromo();
    r.dc->SetDidGetPromoReward();
    r.dc->SetSkinNumber(4);
    // A second launch while the first is still alive. Its values can only come from the records,
    // as it shares no memory with the first controller.
    Records again;
    EXPECT_EQ(again.dc->goldFish, 13);
    EXPECT_EQ(again.dc->didReview, 1);
    EXPECT_EQ(again.dc->didPromo, 1);
    EXPECT_EQ(again.dc->didGetPromoReward, 1);
    EXPECT_EQ(again.dc->skinNumber, 4);
}

TEST_F(DataControllerTest, MusicAndEffectsLiveInThePreferenceStore) {
    Records r;
    r.dc->SetIsSFX(false);
    r.dc->SetIsBGM(false);
    // The default of -1 tells a missing preference apart from a stored 0.
    EXPECT_EQ(preferences::GetInt("IsSFX", -1), 0);
    EXPECT_FALSE(SaveSystem::LoadInt("IsSFX"));
    preferences::Reload();
    Records again;
    EXPECT_FALSE(again.dc->GetIsSFX());
    EXPECT_FALSE(again.dc->GetIsBGM());
}

TEST_F(DataControllerTest, LoadNumberOfABoolKeyIsZero) {
    SaveSystem::SaveBool("Flag", true);
    Records r;
    // The key exists but holds a bool, so each loader falls back to its own default: 0 for a
    // number, 3 for an open stage.
    EXPECT_EQ(r.dc->LoadNumber("Flag"), 0);
    EXPECT_EQ(r.dc->LoadOpenID("Flag"), 3);
}

TEST_F(DataControllerTest, DailyTimesReadUnderEitherDecimalSeparator) {
    Records r;
    // Written with a decimal comma and read back with a point as the separator, as when the
    // device's region changes between launches.
    locale::OverrideDecimalSeparator(',');
    r.dc->SetDailyRewardDateSecond(1638245324.5);
    EXPECT_EQ(SaveSystem::LoadString("DailyRewardSecond").value_or(""), "1638245324,5");
    locale::OverrideDecimalSeparator('.');
    EXPECT_DOUBLE_EQ(r.dc->LoadDailyRewardDateSecond("DailyRewardSecond"), 1638245324.5);
    r.dc->SetDailyRewardDateDays(18962.0);
    // A whole number is stored without a separator or decimals.
    EXPECT_EQ(SaveSystem::LoadString("DailyRewardDays").value_or(""), "18962");
    SaveSystem::SaveString("DailyRewardDays", "garbage");
    // Text that is not a number gives the same default as a first launch.
    EXPECT_DOUBLE_EQ(r.dc->LoadDailyRewardDateDays("DailyRewardDays"), 18961.0);
}

TEST_F(DataControllerTest, GetInstanceMakesABareControllerWhenTheSceneHasNone) {
    // No Records is used here, so the test clears the static itself, at the start and again before
    // its scene goes.
    DataController::ResetInstance();
    Scene scene;
    scene.Load();
    DataController* made = DataController::GetInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->node().Name(), "DataController");
    EXPECT_EQ(DataController::GetInstance(), made);
    DataController::ResetInstance();
}

TEST_F(DataControllerTest, AdsCycleGivesTrueEveryThirdStage) {
    Records r;
    std::vector<bool> results;
    for (int i = 0; i < 6; ++i) results.push_back(r.hub->IsAdsCountMax());
    EXPECT_EQ(results, (std::vector<bool>{false, false, true, false, false, true}));
    // The seventh call, the first of a new round of three, at which point IsLinkAdsTime must be
    // false.
    r.hub->IsAdsCountMax();
    EXPECT_FALSE(r.hub->IsLinkAdsTime());
}

TEST_F(DataControllerTest, ASecondHubRemovesItselfAndKeepsTheFirst) {
    Records r;
    Node& second = r.scene.Root().AddChild("GameController2");
    second.AddComponent<GameController>();
    // The first hub must hold its place as soon as the second is added. The second one's node is
    // looked for after a tick, which gives its removal time to take effect.
    EXPECT_EQ(GameController::instance, r.hub);
    r.scene.Tick(0.01f);
    EXPECT_EQ(r.scene.Root().Find("GameController2"), nullptr);
    EXPECT_EQ(GameController::instance, r.hub);
}

}  // namespace
}  // namespace ww
