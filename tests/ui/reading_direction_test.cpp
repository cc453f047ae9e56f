// A right-to-left interface language mirrors every screen's layout, keeps the Korean words
// Korean, and gives the layout back when the player changes to a left-to-right language.
#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "data/DataController.h"
#include "minigame/MiniGameController.h"
#include "minigame/MiniGameSlot.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "support/GameFixture.h"
#include "ui/ReadingDirection.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

float CentreX(const test::Game& game, const std::string& path) {
    const Rect r = game.At(path).WorldRect();
    return r.x + r.w / 2;
}

const Label& LabelAt(const test::Game& game, const std::string& path) {
    return *game.At(path).GetComponent<Label>();
}

// Whether the icon at `path` is drawn mirrored.
bool Mirrored(const test::Game& game, const std::string& path) {
    const Sprite& sprite = game.At(path).GetComponent<Picture>()->sprite;
    EXPECT_EQ(sprite.kind, Sprite::Kind::Icon) << path;
    return sprite.mirrored;
}

TEST(ReadingDirection, PersianMirrorsTheScreensAndKeepsKoreanWordsKorean) {
    test::TempFolders folders;
    test::Game game(folders, "fa");
    game.Run(2.1f);
    ASSERT_TRUE(game.Tap("Canvas/StartPanel/EnterButton"));
    game.Run(0.3f);
    const std::string grid = "Canvas/LobbyPanel/PagePanel/Sections/";
    // The grid reads from the right: the first section stands right of the second.
    EXPECT_GT(CentreX(game, grid + "Section0"), CentreX(game, grid + "Section1"));
    EXPECT_GT(CentreX(game, grid + "Section0"), 500.0f);
    ASSERT_TRUE(game.Tap(grid + "Section0"));
    game.Run(0.3f);
    ASSERT_TRUE(game.Tap("Canvas/SectionPanel/Stages/Stage0"));
    game.Run(0.3f);

    const std::string card = "Canvas/StudyPanel/Words/Word0";
    const float cardMiddle = CentreX(game, card);
    EXPECT_GT(CentreX(game, "Canvas/StudyPanel/Header/BackButton"), 500.0f);
    EXPECT_GT(CentreX(game, card + "/PictureBack"), cardMiddle);
    EXPECT_LT(CentreX(game, card + "/SoundButton"), cardMiddle);
    // The word and its translation both stand against the picture, on the right.
    EXPECT_EQ(LabelAt(game, card + "/Korean").align, TextAlign::Right);
    EXPECT_EQ(LabelAt(game, card + "/Korean").language, Label::kKorean);
    EXPECT_EQ(LabelAt(game, card + "/Translation").language, 4);
    // The back arrow points the way back, to the right; the loudspeaker is no arrow.
    EXPECT_TRUE(Mirrored(game, "Canvas/StudyPanel/Header/BackButton/Icon"));
    EXPECT_FALSE(Mirrored(game, card + "/SoundButton/Icon"));
    EXPECT_FALSE(Mirrored(game, "Canvas/StudyPanel/PlayButton/Icon"));
    EXPECT_TRUE(game.Tap("Canvas/StudyPanel/Header/BackButton"));

    // Back to English in the options: the authored layout again.
    UIManager& nav = *game.scene->FindComponent<UIManager>(true);
    nav.CloseSectionPanel();
    nav.OpenOptionPanel();
    game.records->SetLanguage(1);
    nav.CloseOptionPanel();
    game.Run(0.3f);
    EXPECT_LT(CentreX(game, grid + "Section0"), CentreX(game, grid + "Section1"));
    nav.OpenSectionPanel(game.records->stageDatas.front()->sectionName);
    game.records->currentStage = &game.records->currentStageData->stages.front();
    nav.OpenStudyPanel();
    game.Run(0.3f);
    EXPECT_LT(CentreX(game, "Canvas/StudyPanel/Header/BackButton"), 500.0f);
    EXPECT_LT(CentreX(game, card + "/PictureBack"), CentreX(game, card));
    EXPECT_EQ(LabelAt(game, card + "/Korean").align, TextAlign::Left);
    EXPECT_EQ(LabelAt(game, card + "/Translation").language, 1);
    EXPECT_FALSE(Mirrored(game, "Canvas/StudyPanel/Header/BackButton/Icon"));
}

// Whether the star row at `path` is the one lit from the right.
bool StarsFromTheRight(const test::Game& game, const std::string& path) {
    const Sprite& sprite = game.At(path).GetComponent<Picture>()->sprite;
    EXPECT_EQ(sprite.name.rfind("stars-", 0), 0u) << path << " shows " << sprite.name;
    return sprite.source.ends_with("-rtl.png");
}

// A row of stars is read as the screen around it: in Persian the won stars are the right ones,
// on every screen that shows them, and the row turns back with the language.
TEST(ReadingDirection, PersianStarRowsFillFromTheRight) {
    test::TempFolders folders;
    test::Game game(folders, "fa");
    game.Run(2.1f);
    ASSERT_TRUE(game.Tap("Canvas/StartPanel/EnterButton"));
    DataController& records = *game.records;
    records.SetCurrentSectionName("Animals");
    records.currentStageData = records.GetStageData("Animals");
    ASSERT_NE(records.currentStageData, nullptr);
    records.currentStage = &records.currentStageData->stages.front();
    // One star, as the quiz stores it at the end of a stage.
    records.resultCount = 4;
    records.SetStageGrade();
    game.hub->EndStage();
    game.Run(0.3f);
    EXPECT_EQ(game.At("Canvas/BridgePanel/Stars").GetComponent<Picture>()->sprite.name, "stars-1");
    EXPECT_TRUE(StarsFromTheRight(game, "Canvas/BridgePanel/Stars"));
    game.hub->GoHome();
    game.Run(0.3f);
    UIManager& nav = *game.scene->FindComponent<UIManager>(true);
    nav.OpenSectionPanel("Animals");
    game.Run(0.3f);
    EXPECT_TRUE(StarsFromTheRight(game, "Canvas/SectionPanel/Stages/Stage0/Stars"));
    EXPECT_TRUE(StarsFromTheRight(game, "Canvas/SectionPanel/Stages/Stage1/Stars"));
    ASSERT_TRUE(game.Tap("Canvas/SectionPanel/Stages/Stage0"));
    game.Run(0.3f);
    EXPECT_TRUE(StarsFromTheRight(game, "Canvas/StudyPanel/Header/Stars"));
    ASSERT_TRUE(game.Tap("Canvas/StudyPanel/Header/BackButton"));
    nav.CloseSectionPanel();

    // The mini game shows its grade while its screen stands mirrored: three wrong picks.
    nav.OpenMiniGamePanel();
    game.Run(0.3f);
    ASSERT_TRUE(game.Tap("Canvas/MiniGamePanel/StartBoard/StartButton"));
    auto* mini = game.scene->FindComponent<MiniGameController>(true);
    ASSERT_NE(mini, nullptr);
    for (int mistake = 0; mistake < 3 && !game.Shown("Canvas/MiniGamePanel/EndBoard");) {
        bool tapped = false;
        for (size_t k = 0; k < mini->miniGameSlots.size() && !tapped; ++k) {
            const MiniGameSlot& slot = *mini->miniGameSlots[k];
            if (slot.choiceButton->interactable && slot.myWord != mini->answerString) {
                tapped = game.Tap("Canvas/MiniGamePanel/Choices/Choice" + std::to_string(k));
            }
        }
        if (tapped) ++mistake;
        game.Run(1.0f / 30.0f);
    }
    for (int f = 0; f < 300 && !game.Shown("Canvas/MiniGamePanel/EndBoard"); ++f)
        game.Run(1.0f / 30.0f);
    ASSERT_TRUE(game.Shown("Canvas/MiniGamePanel/EndBoard"));
    EXPECT_TRUE(StarsFromTheRight(game, "Canvas/MiniGamePanel/EndBoard/Grade"));
    nav.CloseMiniGamePanel();

    // In English the same rows read from the left again.
    nav.OpenOptionPanel();
    records.SetLanguage(1);
    nav.CloseOptionPanel();
    nav.OpenSectionPanel("Animals");
    game.Run(0.3f);
    EXPECT_FALSE(StarsFromTheRight(game, "Canvas/SectionPanel/Stages/Stage0/Stars"));
    EXPECT_EQ(game.At("Canvas/SectionPanel/Stages/Stage0/Stars").GetComponent<Picture>()->sprite,
              records.starSprites[1]);
}

// A laid-out row (the results screen's buttons) reads from the right too, and back again.
TEST(ReadingDirection, ARowLaysItsChildrenOutFromTheRight) {
    Scene scene;
    Node& screen = scene.Root().AddChild("Screen");
    screen.size = {1000, 200};
    Node& row = screen.AddChild("Row");
    row.size = {1000, 200};
    RowLayout& layout = row.AddComponent<RowLayout>();
    layout.paddingLeft = 10;
    layout.spacing = 20;
    for (const char* name : {"Home", "Replay", "Next"}) row.AddChild(name).size = {200, 100};
    auto leftOf = [&](const char* name) {
        return row.Find(name)->WorldRect().x - row.WorldRect().x;
    };
    layout.Arrange();
    EXPECT_FLOAT_EQ(leftOf("Home"), 10.0f);
    EXPECT_LT(leftOf("Home"), leftOf("Next"));
    MirrorLayout(screen);
    layout.Arrange();
    EXPECT_FLOAT_EQ(leftOf("Home"), 1000.0f - 10.0f - 200.0f);
    EXPECT_GT(leftOf("Home"), leftOf("Replay"));
    EXPECT_GT(leftOf("Replay"), leftOf("Next"));
    MirrorLayout(screen);
    layout.Arrange();
    EXPECT_FLOAT_EQ(leftOf("Home"), 10.0f);
}

}  // namespace
}  // namespace ww
