/*
 * Plays the minigame through its real panel: taps, frames run by hand and what the screen then
 * shows. The fixture walks from the start screen to the open panel, and the tests tap the start
 * button from there. Answer waits until a question takes input and taps a right or wrong picture,
 * while RunUntil moves the clock so that no test has to know the exact length of an animation.
 * Results are read from the end board, the two animated figures and the silver fish count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/SaveSystem.h"
#include "minigame/MiniGameController.h"
#include "minigame/MiniGameSlot.h"
#include "platform/Figure.h"
#include "platform/Random.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

const std::string kPanel = "Canvas/MiniGamePanel";

class MiniGame : public ::testing::Test {
  protected:
    MiniGame() : game(folders) {
        // A fixed seed makes the words dealt the same on every run.
        random::Seed(7);
        nav = game.scene->FindComponent<UIManager>(true);
        controller = game.scene->FindComponent<MiniGameController>(true);
        game.Run(1.0f);  // past the start screen's fade
        nav->IntoGameLobby();
        nav->OpenMiniGamePanel();
    }

    // A question is open when every choice can be tapped. An empty slot list must count as closed,
    // or the loop would pass it without looking at anything.
    bool Open() const {
        for (const MiniGameSlot* slot : controller->miniGameSlots) {
            if (!slot->choiceButton->interactable) return false;
        }
        return !controller->miniGameSlots.empty();
    }
    // Runs the clock until `done` holds, at most `seconds`.
    bool RunUntil(const std::function<bool()>& done, float seconds = 12.0f) {
        // Steps of a thirtieth of a second, so the default 12 seconds are 360 frames. The
        // condition is tested before each step and once more after the last.
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            if (done()) return true;
            game.Run(1.0f / 30.0f);
        }
        return done();
    }
    bool EndShown() const { return game.Shown(kPanel + "/EndBoard"); }
    // Waits for the question to open and taps a right or a wrong picture.
    std::string Answer(bool right) {
        EXPECT_TRUE(RunUntil([&] { return Open(); })) << "the question never opened";
        for (size_t k = 0; k < controller->miniGameSlots.size(); ++k) {
            const MiniGameSlot* slot = controller->miniGameSlots[k];
            // Comparing the match with the wish serves both cases: the slot holding the answer
            // when right is true, otherwise the first slot that does not hold it.
            if ((slot->myWord == controller->answerString) == right) {
                EXPECT_TRUE(game.Tap(kPanel + "/Choices/Choice" + std::to_string(k)));
                return slot->myWord;
            }
        }
        // This marks the test as failed but lets it go on, with an empty word as the answer.
        ADD_FAILURE() << "no such picture";
        return {};
    }
    std::string Studio() const {
        return game.At(kPanel + "/Studio/StudioCat")
            .GetComponent<FigureDisplay>()
            ->AnimationState()
            .CurrentAnimationName();
    }
    std::string Lives() const {
        return game.At(kPanel + "/Lives")
            .GetComponent<FigureDisplay>()
            ->AnimationState()
            .CurrentAnimationName();
    }
    std::string Count() const {
        return game.At(kPanel + "/EndBoard/Count").GetComponent<Label>()->text;
    }

    // Declared before the game, which is built from it, and so destroyed after it.
    test::TempFolders folders;
    test::Game game;
    UIManager* nav = nullptr;
    MiniGameController* controller = nullptr;
};

TEST_F(MiniGame, TwentyRightAnswersPayTheTopGradeAtOnce) {
    EXPECT_TRUE(game.Shown(kPanel + "/StartBoard"));
    ASSERT_TRUE(game.Tap(kPanel + "/StartBoard/StartButton"));
    // Read before the first answer, so the difference at the end is what this one game paid.
    const int before = game.records->silverFish;
    std::string previous;
    for (int q = 0; q < 20; ++q) {
        ASSERT_FALSE(EndShown()) << "ended early at question " << q;
        const std::string answer = Answer(true);
        // The previous word is empty at first, so the first question passes in any case.
        EXPECT_NE(answer, previous) << "the same word twice in a row at question " << q;
        previous = answer;
    }
    ASSERT_TRUE(RunUntil([&] { return EndShown(); }));
    EXPECT_EQ(Count(), "20 / 20");
    EXPECT_EQ(Studio(), "Good+5");
    // Twenty right answers pay 15, checked in memory and then in the save.
    EXPECT_EQ(game.records->silverFish, before + 15);
    const auto saved = SaveSystem::LoadInt("SilverFish");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->x0fj3c2, before + 15);
}

TEST_F(MiniGame, ThreeMistakesEndTheGameAtOnceWithTheZeroStarPicture) {
    ASSERT_TRUE(game.Tap(kPanel + "/StartBoard/StartButton"));
    const int before = game.records->silverFish;
    Answer(true);
    Answer(false);
    // The first mistake leaves two lives. The figure gets there over some frames, so the name is
    // waited for rather than read at once.
    EXPECT_TRUE(RunUntil([&] { return Lives() == "2P_Loop"; }));
    // A timeout costs a life too, shows the clock and highlights nothing.
    ASSERT_TRUE(RunUntil([&] { return Open(); }));
    // Nothing is tapped here: the question has to close by itself within 5.2 seconds.
    ASSERT_TRUE(RunUntil([&] { return !Open(); }, 5.2f));
    EXPECT_EQ(game.At(kPanel + "/Choices/Marker")
                  .GetComponent<FigureDisplay>()
                  ->AnimationState()
                  .CurrentAnimationName(),
              "TimeOver");
    for (const MiniGameSlot* slot : controller->miniGameSlots) {
        EXPECT_EQ(slot->background->sprite, controller->nomalFrame);
    }
    // The third mistake, after the wrong tap and the timeout, takes the last life.
    Answer(false);
    ASSERT_TRUE(RunUntil([&] { return EndShown(); }));
    EXPECT_EQ(controller->life, 0);
    // One right answer, two wrong taps and a timeout make four. This counts questions gone by,
    // while the board's "1 / 20" counts the right ones.
    EXPECT_EQ(controller->answerCount, 4);
    EXPECT_EQ(Count(), "1 / 20");
    EXPECT_EQ(game.At(kPanel + "/EndBoard/Grade").GetComponent<Picture>()->sprite,
              controller->startBaseSprite);
    EXPECT_EQ(Studio(), "Bad");
    EXPECT_EQ(game.records->silverFish, before);
    EXPECT_TRUE(RunUntil([&] { return Lives() == "0P"; }));
}

TEST_F(MiniGame, AWrongTapHighlightsTheRightPictureOnly) {
    ASSERT_TRUE(game.Tap(kPanel + "/StartBoard/StartButton"));
    // No frame runs between the tap and the checks, so the frames must be set and the buttons
    // switched off by the tap itself. That also keeps a second tap from answering the same
    // question.
    Answer(false);
    for (const MiniGameSlot* slot : controller->miniGameSlots) {
        const bool right = slot->myWord == controller->answerString;
        EXPECT_EQ(slot->background->sprite,
                  right ? controller->highlightFrame : controller->nomalFrame);
        EXPECT_FALSE(slot->choiceButton->interactable);
    }
}

TEST_F(MiniGame, TheOpeningWaitsForTheCatAndTheSoundIsOptional) {
    // Set before the start button, so it holds from the first question on.
    game.records->isSFX = 0;
    ASSERT_TRUE(game.Tap(kPanel + "/StartBoard/StartButton"));
    game.Run(1.4f);
    EXPECT_EQ(Studio(), "Idle");  // still the opening: no press before 1.5 s
    ASSERT_TRUE(RunUntil([&] { return Open(); }));
    // Sound effects off: the word's recording stays silent, the question opens all the same.
    ASSERT_NE(controller->backupAudioClip, nullptr);
    for (const std::string& clip : game.Played())
        EXPECT_NE(clip, controller->backupAudioClip->name);
}

TEST_F(MiniGame, LeavingMidGameStopsEverything) {
    ASSERT_TRUE(game.Tap(kPanel + "/StartBoard/StartButton"));
    ASSERT_TRUE(RunUntil([&] { return Open(); }));
    input::PressKey("Escape");
    EXPECT_FALSE(game.Shown(kPanel));
    EXPECT_TRUE(game.Shown("Canvas/LobbyPanel"));
    // Checked without running a frame: closing the panel must stop its routines at once. Opened
    // again, it shows the start board, not the game that was left.
    EXPECT_EQ(controller->RoutineCount(), 0u);
    nav->OpenMiniGamePanel();
    EXPECT_TRUE(game.Shown(kPanel + "/StartBoard"));
    EXPECT_FALSE(EndShown());
}

// Deals many games from a small set: every question has four different words and every game
// its twenty questions, however the deck runs.
TEST_F(MiniGame, TheDeckRefillsSoEveryGameHasTwentyQuestions) {
    // An empty word list leaves the controller's own set in place. That case has to come first,
    // since the others overwrite the set.
    struct Case {
        const char* name;
        std::vector<std::string> words;
    } cases[] = {
        {"the real set", {}},
        {"five words, one of them twice", {"가", "나", "다", "라", "마", "가"}},
        {"exactly four words", {"가", "나", "다", "라"}},
    };
    for (const Case& c : cases) {
        if (!c.words.empty()) {
            MiniBaseData set;
            for (size_t i = 0; i < c.words.size(); ++i) {
                // Words are joined with commas, as in "가,나,다,라", and one sprite and one clip are
                // added per word, which keeps the three lists in step. The clips are null, so
                // these sets also play without recordings.
                set.data += (i ? "," : "") + c.words[i];
                set.sprites.push_back(Sprite::Emoji("🐱"));
                set.audioClips.push_back(nullptr);
            }
            controller->miniBaseData = set;
        }
        // Six games of twenty questions are 120 for each set, so the hand-made sets of four to six
        // words must be refilled within every game.
        for (int run = 0; run < 6; ++run) {
            // Only the very first game starts from the start board. Each later one, also after a
            // change of set, follows an end board and its retry button.
            ASSERT_TRUE(game.Tap(EndShown() ? kPanel + "/EndBoard/RetryButton"
                                            : kPanel + "/StartBoard/StartButton"))
                << c.name;
            for (int q = 0; q < 20; ++q) {
                std::set<std::string> words;
                for (const MiniGameSlot* slot : controller->miniGameSlots)
                    words.insert(slot->myWord);
                // The set drops repeats, so fewer than four entries means two slots show the same
                // word. In the second case 가 is listed twice and could otherwise appear twice.
                EXPECT_EQ(words.size(), 4u) << c.name << ", game " << run << ", question " << q;
                Answer(true);
            }
            ASSERT_TRUE(RunUntil([&] { return EndShown(); })) << c.name;
            EXPECT_EQ(Count(), "20 / 20") << c.name;
        }
    }
}

}  // namespace
}  // namespace ww
