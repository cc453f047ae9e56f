/*
 * Plays the real game through taps and checks what the quiz screen shows around the answers: the
 * board's animation and skin, the cat, the time bar, the clock and the colours of the marks.
 * Launch builds a game and passes the start screen, and Enter walks from the lobby into a stage.
 * Settings have to be saved before Launch so that the game starts with them. After that, game time
 * moves only as the test runs frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/SaveSystem.h"
#include "platform/Camera.h"
#include "platform/Figure.h"
#include "platform/Icon.h"
#include "quiz/CharGameSlot.h"
#include "quiz/InGameController.h"
#include "quiz/TimeLimitBar.h"
#include "render/Display.h"
#include "support/GameFixture.h"
#include "support/LabelCheck.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

const std::string kQuiz = "Canvas/IngamePanel";

class BoardCatBar : public ::testing::Test {
  protected:
    std::unique_ptr<test::Game> Launch() {
        auto game = std::make_unique<test::Game>(folders);
        game->Run(2.1f);
        // A fatal ASSERT needs a function that returns void, so a failed tap here is only recorded
        // and the launch goes on.
        EXPECT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        quiz = game->At(kQuiz).GetComponent<InGameController>();
        return game;
    }
    void Enter(test::Game& game, int section) {
        ASSERT_TRUE(
            game.Tap("Canvas/LobbyPanel/PagePanel/Sections/Section" + std::to_string(section)));
        ASSERT_TRUE(game.Tap("Canvas/SectionPanel/Stages/Stage0"));
        ASSERT_TRUE(game.Tap("Canvas/StudyPanel/PlayButton"));
    }
    bool RunUntilOpen(test::Game& game) {
        // At most 600 frames of 1/30 s, so a question that never opens fails after 20 s of game
        // time instead of hanging.
        for (int i = 0; i < 600 && !quiz->IsAnswering(); ++i) game.Run(1.0f / 30.0f);
        return quiz->IsAnswering();
    }
    static const FigureDisplay& Figure(const test::Game& game, const std::string& name) {
        return *game.At(kQuiz + "/" + name).GetComponent<FigureDisplay>();
    }

    test::TempFolders folders;
    // Points into the game that Launch returned last, so it is valid only while the test holds
    // that game.
    InGameController* quiz = nullptr;
};

TEST_F(BoardCatBar, WithTheRomanizationHiddenTheBoardPlaysTheHFormsOfTheLetterMode) {
    SaveSystem::SaveInt("ModIndex", 1);
    // The letter mode alone gives names such as Med_P; this setting is what adds the _H to the
    // names expected below.
    SaveSystem::SaveInt("Phonix", 1);
    auto game = Launch();
    Enter(*game, 2);  // Vegetables: every word of its first stage has two or three letters
    const FigureState& board = Figure(*game, "Board").AnimationState();
    EXPECT_EQ(board.CurrentAnimationName(), "Idle_Empty_P_H");
    ASSERT_TRUE(RunUntilOpen(*game));
    const FigureDisplay& display = Figure(*game, "Board");
    EXPECT_EQ(display.Asset()->name, "board-Vegetables");
    EXPECT_EQ(display.Skeleton().Skin(), game->records->currentAnswerString);
    // Presses the first button that bears the expected letter and can still be used. Skipping
    // pressed buttons matters when a word has the same letter twice. Returns false when no button
    // fits.
    auto pressExpected = [&] {
        for (size_t i = 0; i < quiz->charGameSlots.size(); ++i) {
            const CharGameSlot& slot = *quiz->charGameSlots[i];
            if (slot.backupAnswerChar == quiz->GetAnswerChar() && !slot.isPressed &&
                slot.choiceButton->interactable) {
                return game->Tap(kQuiz + "/LetterButtons/Letter" + std::to_string(i) + "/Button");
            }
        }
        return false;
    };
    const size_t letters = quiz->answerCharacters.size();
    // Presses all letters but the last: for three letters the loop makes two presses, and the one
    // after it completes the word. Writing k + 1 < letters avoids wrapping below zero if the count
    // were 0.
    for (size_t k = 0; k + 1 < letters; ++k) {
        ASSERT_TRUE(pressExpected());
        EXPECT_EQ(board.CurrentAnimationName(), "Med_P_H");
        // Gives the letter buttons time to reopen; until then pressExpected finds none that is
        // interactable.
        game->Run(0.34f);
    }
    ASSERT_TRUE(pressExpected());
    EXPECT_EQ(board.CurrentAnimationName(), "End_O_P_H");
}

TEST_F(BoardCatBar, TheQuizCatWearsTheChosenSkinEveryTimeTheQuizShows) {
    SaveSystem::SaveInt("Skin", 10);
    auto game = Launch();
    Enter(*game, 0);
    EXPECT_EQ(Figure(*game, "Pawlet").Skeleton().Skin(), "10");
    EXPECT_EQ(Figure(*game, "Pawlet").AnimationState().CurrentAnimationName(), "Idle");
    game->scene->FindComponent<UIManager>(true)->HandleKey("Escape");
    // The skin changes while the quiz is closed, so the next check shows that the cat is dressed
    // whenever the quiz shows, not just at launch.
    game->records->SetSkinNumber(3);
    ASSERT_TRUE(game->Tap("Canvas/StudyPanel/PlayButton"));
    EXPECT_EQ(Figure(*game, "Pawlet").Skeleton().Skin(), "3");
}

TEST_F(BoardCatBar, TheBarTakesTheGradientAtItsShareOfTimeAndAStageStartShowsItFull) {
    auto game = Launch();
    TimeLimitBar& bar = *quiz->timeLimitBar;
    bar.InitMaxTime();
    EXPECT_EQ(bar.fillImg->color, bar.gradient.Evaluate(1.0f));
    // A full bar is 50, as the slider check below shows, so 25 is a share of 0.5.
    bar.SetTime(25);
    EXPECT_EQ(bar.fillImg->color, bar.gradient.Evaluate(0.5f));
    bar.SetTime(0);
    EXPECT_EQ(bar.fillImg->color, bar.gradient.Evaluate(0.0f));
    EXPECT_TRUE(bar.fillGO->ActiveSelf()) << "an empty bar still shows its fill";
    bar.HideFillBar();
    // Starting a stage refills the value and the colour but must not bring back the fill that was
    // hidden just before.
    game->hub->StartGame();
    EXPECT_EQ(bar.slider->value, 50.0f);
    EXPECT_EQ(bar.fillImg->color, bar.gradient.Evaluate(1.0f));
    EXPECT_FALSE(bar.fillGO->ActiveSelf()) << "full, but hidden until the question opens";
}

// The clock beside the time bar stands out from the sky of either mode, as drawn.
TEST_F(BoardCatBar, TheClockBesideTheBarStandsOutInBothModes) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        SaveSystem::SaveInt("ModIndex", mode);
        auto game = Launch();
        Enter(*game, 0);
        game->Run(0.5f);
        constexpr int kWidth = 600, kHeight = 960;
        std::string error;
        auto display = render::Display::OpenOffscreen(kWidth, kHeight, &error);
        ASSERT_NE(display, nullptr) << error;
        camera::SetViewport({0, 0, 1, 1});
        display->Draw(*game->scene);
        std::vector<std::uint32_t> pixels;
        ASSERT_TRUE(display->ReadPixels(&pixels, &error)) << error;
        auto colourAt = [&](float x, float y) {
            // Pixels per canvas unit. The same factor serves x and y, so the picture has to keep
            // the canvas's proportions.
            const float s = static_cast<float>(kWidth) / camera::kCanvasWidth;
            // Rows lie one after another, kWidth pixels each. Both coordinates are cut to whole
            // pixels before the row is multiplied; a fraction left in it would shift the column.
            const std::uint32_t p =
                pixels[static_cast<size_t>(y * s) * kWidth + static_cast<size_t>(x * s)];
            // Red sits in bits 16 to 23, green in 8 to 15 and blue in the lowest eight: 0xFF8000
            // becomes 1, about 0.5 and 0.
            return Color{static_cast<float>((p >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((p >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(p & 0xFF) / 255.0f, 1.0f};
        };
        const Rect icon = game->At(kQuiz + "/TimeIcon").WorldRect();
        const Color sky = colourAt(icon.x - 20.0f, icon.y + icon.h / 2.0f);
        // 1 is the contrast of two equal colours. The best sample decides, so sky showing inside
        // the icon and its blended edges do no harm.
        double best = 1.0;
        for (float y = icon.y; y < icon.y + icon.h; y += 2.0f) {
            for (float x = icon.x; x < icon.x + icon.w; x += 2.0f)
                best = std::max(best, test::ContrastRatio(colourAt(x, y), sky));
        }
        EXPECT_GE(best, 3.0) << "the clock's ink against the sky beside it";
    }
}

// A right or a wrong answer is one colour wherever it is stamped: on the quiz board, in the row
// of marks above it, and on the mini game's marker.
TEST_F(BoardCatBar, RightAndWrongAreStampedInTheColoursOfTheMarks) {
    auto game = Launch();
    Enter(*game, 0);
    // The mark's own colour is the ink of its last part (the tick or the cross on a white disc).
    auto markColour = [](const Sprite& mark) {
        EXPECT_TRUE(mark.icon && !mark.icon->parts.empty()) << mark.name;
        // The EXPECT above does not stop the lambda, so the condition is needed again to avoid
        // following a null icon.
        return mark.icon ? mark.icon->parts.back().color : Color{};
    };
    const Color right = markColour(quiz->correctSprite);
    const Color wrong = markColour(quiz->wrongSprite);
    auto partColour = [](const FigureAsset& figure, const std::string& part, bool stroke) {
        const FigurePart* found = figure.FindPart(part);
        EXPECT_NE(found, nullptr) << figure.name << " " << part;
        // The ring of stampO is drawn by its stroke and the crosses by their fill, so the caller
        // says which of the two colours counts.
        return found ? (stroke ? found->sprite.stroke : found->sprite.fill) : Color{};
    };
    const FigureAsset& board = *Figure(*game, "Board").Asset();
    EXPECT_EQ(partColour(board, "stampO", true), right);
    EXPECT_EQ(partColour(board, "stampX1", false), wrong);
    EXPECT_EQ(partColour(board, "stampX2", false), wrong);
    const FigureAsset& marker =
        *game->At("Canvas/MiniGamePanel/Choices/Marker").GetComponent<FigureDisplay>()->Asset();
    EXPECT_EQ(partColour(marker, "circle", false), right);
    EXPECT_EQ(partColour(marker, "crossA", false), wrong);
}

}  // namespace
}  // namespace ww
