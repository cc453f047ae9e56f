// Every saved number comes from a file anyone can edit. Loaded at the ends of the int range,
// each is brought into its range and no arithmetic on it overflows (the sanitizers abort on
// any that does).
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "data/SaveSystem.h"
#include "platform/Preferences.h"
#include "support/GameFixture.h"
#include "ui/LobbyPanelUI.h"

namespace ww {
namespace {

// One saved number and the values it may hold once loaded. Both bounds are inclusive, and a range
// of INT_MIN to INT_MAX sets no limit, so the checks below cannot fail for such a key.
struct Key {
    std::string name;
    int low, high;  // the range the game holds it in
};

// The fixed keys are listed by hand and the rest follow from the loaded sections, so a new section
// or stage is covered without a change here. Stage 0 of a section named "Food" gives "Food0" and
// "Food0Char", both held to 0 to 3.
std::vector<Key> EveryKey(const DataController& records) {
    // Flags, the mode and the language are only ever compared: any number keeps its meaning.
    std::vector<Key> keys = {
        {"EarnedFish", 0, INT_MAX},        {"SilverFish", 0, INT_MAX},
        {"GoldFish", 0, INT_MAX},          {"Skin", 0, INT_MAX},
        {"ModIndex", INT_MIN, INT_MAX},    {"Language", INT_MIN, INT_MAX},
        {"Review", INT_MIN, INT_MAX},      {"Promo", INT_MIN, INT_MAX},
        {"PromoReward", INT_MIN, INT_MAX}, {"Phonix", INT_MIN, INT_MAX},
        {"PageNumber", 0, INT_MAX},
    };
    for (const StageData* section : records.stageDatas) {
        const std::string& n = section->sectionName;
        keys.push_back({n + "openID", 0, INT_MAX});
        keys.push_back({n + "openCharID", 0, INT_MAX});
        for (const Stage& stage : section->stages) {
            keys.push_back({n + std::to_string(stage.stageNumber), 0, 3});
            keys.push_back({n + std::to_string(stage.stageNumber) + "Char", 0, 3});
        }
    }
    return keys;
}

TEST(HostileRecords, EveryKeyAtTheEndsOfTheIntRangeLoadsIntoItsRange) {
    std::vector<Key> keys;
    {
        // This first game serves only to read the section and stage names. The keys are copies, so
        // they stay valid after the scope has closed the game and its folders.
        test::TempFolders folders;
        test::Game game(folders);
        keys = EveryKey(*game.records);
    }
    // The fixed list alone has eleven keys, so this fails if the sections did not load and the
    // stage checks would have nothing to look at.
    ASSERT_GT(keys.size(), 100u);
    // The shift binds tighter than the bar, so the third value is 1073741825. Doubled, it passes
    // INT_MAX by 3, which catches sums that a small value would let through.
    for (const int value : {INT_MIN, -1, 1 << 30 | 1, INT_MAX}) {
        SCOPED_TRACE(value);
        test::TempFolders folders;
        for (const Key& key : keys) SaveSystem::SaveInt(key.name, value);
        // These two go through the preferences, not SaveSystem, so they are not in the key list
        // and get no range check of their own.
        preferences::SetInt("IsBGM", value);
        preferences::SetInt("IsSFX", value);
        test::Game game(folders);
        DataController& dc = *game.records;

        // Each name must match one in EveryKey exactly, since a name found there nowhere would run
        // no check at all. PageNumber is missing here because it shows only later, as the lobby's
        // panel number.
        const std::pair<const char*, int> loaded[] = {
            {"EarnedFish", dc.earnedFish},
            {"SilverFish", dc.silverFish},
            {"GoldFish", dc.goldFish},
            {"ModIndex", dc.modIndex},
            {"Skin", dc.skinNumber},
            {"Language", dc.language},
            {"Review", dc.didReview},
            {"Promo", dc.didPromo},
            {"PromoReward", dc.didGetPromoReward},
            {"Phonix", dc.isPhonix},
        };
        for (const auto& [name, held] : loaded) {
            for (const Key& key : keys) {
                if (key.name != name) continue;
                EXPECT_GE(held, key.low) << name;
                EXPECT_LE(held, key.high) << name;
            }
        }
        EXPECT_EQ(game.hub->lang, dc.language);
        for (const StageData* section : dc.stageDatas) {
            EXPECT_GE(section->openID, 0);
            EXPECT_GE(section->openCharID, 0);
            for (const Stage& stage : section->stages) {
                EXPECT_TRUE(stage.stageGrade >= 0 && stage.stageGrade <= 3);
                EXPECT_TRUE(stage.charStageGrade >= 0 && stage.charStageGrade <= 3);
            }
            const int stars = dc.CountStarForSection(section->sectionName);
            EXPECT_TRUE(stars >= 0 && stars <= dc.CountAllStarForSection(section->sectionName));
            // The answer depends on the loaded grades, so it is dropped; the call is here for the
            // arithmetic it does.
            dc.MaxStarForSectionByMod(section->sectionName);
        }

        // Into the lobby with that page, then the sums that grow from the loaded values.
        game.Run(2.1f);
        ASSERT_TRUE(game.Tap("Canvas/StartPanel/EnterButton"));
        const LobbyPanelUI& lobby = *game.scene->FindComponent<LobbyPanelUI>(true);
        EXPECT_GE(lobby.panelNumber, 0);
        // The upper bound is inclusive: a panel number equal to the number of page buttons passes.
        EXPECT_LE(lobby.panelNumber, static_cast<int>(lobby.pageButtons.size()));
        dc.AddEarnedFish();
        dc.AddSilverFish(15);
        dc.AddGoldFish(10);
        dc.SubSilverFish(30);
        StageData* first = dc.stageDatas.front();
        // No stage was entered, so the section and stage are set by hand. UnlockStage changes
        // nothing without a gold fish, and the ten added above cover a count loaded as 0.
        dc.currentStageData = first;
        dc.currentStage = &first->stages.front();
        dc.SetTempStageNumber(0);
        dc.UnlockStage();
        // A count loaded as 0 must have grown to 1, and one loaded at INT_MAX must not have
        // wrapped to a negative number.
        EXPECT_GE(dc.earnedFish, 1);
        EXPECT_GE(dc.goldFish, 0);
        EXPECT_GE(first->openID, 0);
        EXPECT_GE(first->openCharID, 0);
    }
}

}  // namespace
}  // namespace ww
