/*
 * Checks the achievements list by driving a whole game: it starts a session, taps through to the
 * panel and reads back the nodes by path. One plain test covers the percentage text on its own.
 * The fixture tests grade stages straight through the records before opening the panel, then
 * compare names, bars, percentages and sprites with those records. The last one covers languages
 * and the list's scroll position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/GameFixture.h"
#include "ui/AchievementSlot.h"

namespace ww {
namespace {

// The spelling is part of the node path, so changing it here alone would break each lookup built
// on it.
const std::string kPanel = "Canvas/ArchivementPanel";
const std::string kContent = kPanel + "/List/Content";

std::string Entry(int i) {
    return kContent + "/Achievement" + std::to_string(i);
}

// The fraction is cut, not rounded: 1 of 6 is 16.67 and must show 16%. A maximum of 0 must give 0%
// as well.
TEST(AchievementShare, IsTruncatedAndNeverDividesByZero) {
    struct Case {
        int won, max;
        const char* shown;
    } cases[] = {{10, 30, "33%"}, {30, 30, "100%"}, {1, 6, "16%"}, {5, 6, "83%"},
                 {0, 6, "0%"},    {0, 0, "0%"},     {7, 10, "70%"}};
    for (const Case& c : cases)
        EXPECT_EQ(PercentText(c.won, c.max), c.shown) << c.won << "/" << c.max;
}

class Achievements : public ::testing::Test {
  protected:
    // Uses EXPECT_TRUE because gtest's ASSERT macros can't be used in a function that returns a
    // value. The game must not outlive the fixture, whose folders it is given.
    std::unique_ptr<test::Game> Enter(const std::string& languageCode = "en") {
        auto game = std::make_unique<test::Game>(folders, languageCode);
        game->Run(2.1f);
        EXPECT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        return game;
    }
    // Grades a stage in the current mode through the records, as the end of a quiz does.
    static void Grade(test::Game& game, int section, int stage, int rightAnswers) {
        // SetStageGrade takes no arguments, so the section, stage and answer count must be in
        // place first. The stage pointer is looked up in the section just selected.
        DataController& records = *game.records;
        records.currentStageData = records.stageDatas[static_cast<size_t>(section)];
        records.currentStage = &records.currentStageData->stages[static_cast<size_t>(stage)];
        records.resultCount = rightAnswers;
        records.SetStageGrade();
    }
    // The path must name a node that carries a Label, since the result is dereferenced at once.
    static const Label& LabelAt(const test::Game& game, const std::string& path) {
        return *game.At(path).GetComponent<Label>();
    }
    static const Slider& BarOf(const test::Game& game, int i) {
        return *game.At(Entry(i) + "/Bar").GetComponent<Slider>();
    }
    test::TempFolders folders;
};

TEST_F(Achievements, EachSectionShowsTheStarsWonInBothModesInCatalogueOrder) {
    auto game = Enter();
    DataController& records = *game->records;
    Grade(*game, 0, 0, 8);  // 3 stars, word mode
    Grade(*game, 0, 1, 4);  // 1 star
    Grade(*game, 2, 0, 6);  // 2 stars
    records.ToggleModIndex();
    Grade(*game, 0, 0, 8);  // 3 stars, letter mode
    Grade(*game, 2, 1, 1);  // 1 star
    ASSERT_TRUE(game->Tap("Canvas/LobbyPanel/ArchivementButton"));

    const std::vector<std::string> names = records.GetAllSectionName();
    ASSERT_EQ(game->At(kContent).Children().size(), names.size());
    // Section 0 has 3 + 1 stars in word mode and 3 in letter mode, making 7; section 1 was never
    // graded; section 2 has 2 + 1.
    const int expectedWon[] = {7, 0, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[static_cast<size_t>(i)]);
        const int max = records.CountAllStarForSection(names[static_cast<size_t>(i)]);
        // Each stage counts for 6: up to 3 stars in each of the two modes.
        EXPECT_EQ(max,
                  6 * static_cast<int>(records.stageDatas[static_cast<size_t>(i)]->stages.size()));
        EXPECT_EQ(LabelAt(*game, Entry(i) + "/Name").text, names[static_cast<size_t>(i)]);
        EXPECT_EQ(BarOf(*game, i).maxValue, static_cast<float>(max));
        EXPECT_EQ(BarOf(*game, i).value, static_cast<float>(expectedWon[i]));
        EXPECT_EQ(LabelAt(*game, Entry(i) + "/Percent").text, PercentText(expectedWon[i], max));
    }
    // The loop runs PercentText on its own expected values, so this separately proves that 7 stars
    // show as more than 0%.
    EXPECT_NE(LabelAt(*game, Entry(0) + "/Percent").text, "0%");
    // The nine backgrounds repeat down the list; the panel's follows the mode.
    const auto plate = [&](int i) { return game->At(Entry(i)).GetComponent<Picture>()->sprite; };
    // With nine sprites, entry 9 wraps round to sprite 0 and entry 10 to sprite 1.
    EXPECT_EQ(plate(9), records.achievementSlotSprites[0]);
    EXPECT_EQ(plate(10), records.achievementSlotSprites[1]);
    // Index 1 because the mode was toggled once above and not switched back.
    EXPECT_EQ(game->At(kPanel).GetComponent<Picture>()->sprite, records.backgroundSprites[1]);
    EXPECT_EQ(LabelAt(*game, kPanel + "/Header/Title").text, "ACHIEVEMENT");
}

TEST_F(Achievements, NamesFollowTheLanguageAndTheListOpensAtItsTop) {
    auto game = Enter("de");
    ASSERT_TRUE(game->Tap("Canvas/LobbyPanel/ArchivementButton"));
    EXPECT_EQ(LabelAt(*game, Entry(0) + "/Name").text, "Tiere");
    EXPECT_EQ(LabelAt(*game, Entry(0) + "/Name").fontSize, 40.0f);
    EXPECT_EQ(LabelAt(*game, kPanel + "/Header/Title").text, "ERFOLGE");

    // Scrolled down and flung, the top button stops the list at its top for a moment.
    auto* scroll = game->At(kPanel + "/List").GetComponent<ScrollView>();
    Node& content = game->At(kContent);
    scroll->BeginDrag({500, 1200});
    // Moving 600 units in a thirtieth of a second leaves a fast fling behind on release.
    scroll->Drag({500, 600}, 1.0f / 30.0f);
    scroll->EndDrag();
    game->Run(0.1f);
    // Without this the zero checks below could pass on a list that never moved.
    ASSERT_NE(content.position.y, 0.0f);
    ASSERT_TRUE(game->Tap(kPanel + "/Header/TopButton"));
    EXPECT_EQ(content.position.y, 0.0f);
    EXPECT_FALSE(scroll->inertia);
    // Running on shows that no leftover speed carries the list away from the top, and that inertia
    // comes back by itself.
    game->Run(0.2f);
    EXPECT_EQ(content.position.y, 0.0f);
    EXPECT_TRUE(scroll->inertia);

    // Reopened after scrolling, in Japanese now, the list is at its top.
    scroll->SetContentPosition({0, -500});
    ASSERT_TRUE(game->Tap(kPanel + "/Header/CloseButton"));
    // The language changes while the panel is closed, so reopening must refresh the labels as well
    // as the position.
    game->records->SetLanguage(2);
    ASSERT_TRUE(game->Tap("Canvas/LobbyPanel/ArchivementButton"));
    EXPECT_EQ(content.position.y, 0.0f);
    EXPECT_EQ(LabelAt(*game, Entry(0) + "/Name").fontSize, 40.0f);
    EXPECT_EQ(LabelAt(*game, Entry(0) + "/Name").language, 2);
}

}  // namespace
}  // namespace ww
