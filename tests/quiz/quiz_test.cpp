/*
 * Plays the quiz in both modes through a player's taps and checks judging, timing, marks, grades
 * and saved values. Launch starts a game, Enter leads into a stage, RunUntilOpen ticks until
 * presses count, and a tap or PlayQuestion answers; the last two repeat for each question, because
 * a press before the opening is not judged. The helpers read the expected answer from the live
 * controller, since the tests do not know in advance which word is asked. Game time moves by ticks
 * alone, so delays can be checked closely without real waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/LetterTwins.h"
#include "data/SaveSystem.h"
#include "platform/Figure.h"
#include "platform/Random.h"
#include "platform/Utf8.h"
#include "quiz/BoardController.h"
#include "quiz/CharGameSlot.h"
#include "quiz/InGameController.h"
#include "quiz/InGameSlot.h"
#include "quiz/TimeLimitBar.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

const std::string kQuiz = "Canvas/IngamePanel";

std::string WordButton(int i) {
    return kQuiz + "/WordButtons/Word" + std::to_string(i) + "/Button";
}
std::string LetterButton(size_t i) {
    return kQuiz + "/LetterButtons/Letter" + std::to_string(i) + "/Button";
}

// The end of the first part decides. "Wasser" followed by "melone" is broken inside a word and
// gets a hyphen, while a trailing space or a hyphen already there adds none. Japanese text and an
// empty first line get none either. The trailing space stays in front of the line break.
TEST(AnswerLabels, AWordBrokenInsideCarriesAHyphenAndABreakBetweenWordsNone) {
    struct Case {
        const char* first;
        const char* second;
        const char* shown;
    } cases[] = {
        {"die Wasser", "melone", "die Wasser-\nmelone"},
        {"die Süß", "kartoffel", "die Süß-\nkartoffel"},
        {"la pomme ", "de terre", "la pomme \nde terre"},
        {"la station-", "service", "la station-\nservice"},
        {"男の子の", "お兄さん", "男の子の\nお兄さん"},
        {"سیب‌زمینی ", "سرخ‌کرده", "سیب‌زمینی \nسرخ‌کرده"},
        {"", "start", "\nstart"},
    };
    for (const Case& c : cases) EXPECT_EQ(TwoLineLabel(c.first, c.second), c.shown) << c.first;
}

// TimeOver makes PlayQuestion press nothing; the caller then has to let the time run out.
enum class Play { Right, Wrong, TimeOver };

class Quiz : public ::testing::Test {
  protected:
    // Launches into the lobby in the given mode (0 words, 1 letters).
    std::unique_ptr<test::Game> Launch(int mode, const std::string& languageCode = "en") {
        // Mode 0 is not saved, so those launches rely on the word mode being the default.
        if (mode != 0) SaveSystem::SaveInt("ModIndex", mode);
        auto game = std::make_unique<test::Game>(folders, languageCode);
        game->Run(2.1f);
        EXPECT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        // The pointer belongs to the game being returned and is replaced by the next launch.
        quiz = game->At(kQuiz).GetComponent<InGameController>();
        return game;
    }
    // Lobby, section, stage, study list, play: the way a player gets there.
    void Enter(test::Game& game, int section, int stage) {
        ASSERT_TRUE(
            game.Tap("Canvas/LobbyPanel/PagePanel/Sections/Section" + std::to_string(section)));
        ASSERT_TRUE(game.Tap("Canvas/SectionPanel/Stages/Stage" + std::to_string(stage)));
        ASSERT_TRUE(game.Tap("Canvas/StudyPanel/PlayButton"));
    }
    // Runs frames until the question is open to presses; false when it never opens.
    bool RunUntilOpen(test::Game& game, float frame = 1.0f / 30.0f) {
        // Returns at once if a question is already open, so the previous one has to be closed
        // before this can reach the next. The bound counts frames, not seconds: 2000 frames are
        // about 67 s at 1/30 s and 200 s at 0.1 s.
        for (int i = 0; i < 2000 && !quiz->IsAnswering(); ++i) game.scene->Tick(frame);
        return quiz->IsAnswering();
    }
    std::string Answer() const { return quiz->dcInstance->currentAnswerString; }
    // The word button that means the answer (right) or the first that does not (wrong).
    int WordButtonFor(bool right) const {
        for (int i = 0; i < 4; ++i) {
            // Comparing the match with the flag lets one loop serve both searches: with right
            // false, the first button that does not match is taken.
            if ((quiz->ingameSlots[static_cast<size_t>(i)]->backupAnswer == Answer()) == right)
                return i;
        }
        return -1;
    }
    // A letter button that is open and bears the expected letter (right) or a distractor.
    size_t LetterButtonFor(bool right) const {
        for (size_t i = 0; i < quiz->charGameSlots.size(); ++i) {
            const CharGameSlot& slot = *quiz->charGameSlots[i];
            const bool expected = slot.backupAnswerChar == quiz->GetAnswerChar();
            // With right false this may also pick a later letter of the same word, which is just
            // as wrong at this point. Pressed and closed buttons are passed over, so a letter that
            // occurs twice is found on its second button.
            if (expected == right && !slot.isPressed && slot.choiceButton->interactable) return i;
        }
        // The number of buttons, one past the last index, means that none fits.
        return quiz->charGameSlots.size();
    }
    // Plays the open question and runs on until the next one opens or the stage ends.
    void PlayQuestion(test::Game& game, Play how) {
        if (how == Play::Right && quiz->PlayMode() == 0) {
            ASSERT_TRUE(game.Tap(WordButton(WordButtonFor(true))));
        } else if (how == Play::Wrong && quiz->PlayMode() == 0) {
            ASSERT_TRUE(game.Tap(WordButton(WordButtonFor(false))));
        } else if (how == Play::Right) {
            // Read once before the first press, so the loop's length cannot change if the
            // controller's list does.
            const size_t letters = quiz->answerCharacters.size();
            for (size_t k = 0; k < letters; ++k) {
                ASSERT_TRUE(game.Tap(LetterButton(LetterButtonFor(true)))) << k;
                // 0.34 s is the 0.3 s pause plus about one frame at 30 frames per second. After
                // the last letter no button needs to reopen, so there is no wait.
                if (k + 1 < letters) game.Run(0.34f);  // the buttons reopen after 0.3 s
            }
        } else if (how == Play::Wrong) {
            ASSERT_TRUE(game.Tap(LetterButton(LetterButtonFor(false))));
        }
    }
    // Plays a whole stage; returns the answers in question order.
    std::vector<std::string> PlayStage(test::Game& game, Play how) {
        std::vector<std::string> answers;
        for (int q = 0; q < 8; ++q) {
            EXPECT_TRUE(RunUntilOpen(game)) << "question " << q;
            answers.push_back(Answer());
            PlayQuestion(game, how);
            // Slightly more than the 5 s that a question lasts without extensions.
            if (how == Play::TimeOver) game.Run(5.1f);
            game.Run(0.1f);
        }
        game.Run(2.5f);  // the last closing and the pause after it
        return answers;
    }
    int Marks(const Sprite& look) const {
        // Counts the marks in the row that currently carry the given sprite.
        return static_cast<int>(std::count_if(quiz->answerImages.begin(), quiz->answerImages.end(),
                                              [&](const Picture* p) { return p->sprite == look; }));
    }
    // Returns the time at which the clip was first played, or -1 if it was not. Callers therefore
    // read a negative result as silence, and clear the log first when earlier plays would mislead
    // them.
    double PlayedAt(const test::Game& game, const std::string& clip) const {
        for (const auto& e : game.audio->Entries()) {
            if (e.kind == SilentAudioBackend::Entry::Kind::Play && e.clip == clip) return e.time;
        }
        return -1.0;
    }

    test::TempFolders folders;
    InGameController* quiz = nullptr;
};

TEST_F(Quiz, AWholeStageInEachModeRightWrongAndByTimeOverStoresTheGradeOfThatMode) {
    struct Case {
        int mode;
        Play how;
        int count;
        int grade;
    } cases[] = {
        {0, Play::Right, 8, 3}, {0, Play::Wrong, 0, 0}, {0, Play::TimeOver, 0, 0},
        {1, Play::Right, 8, 3}, {1, Play::Wrong, 0, 0}, {1, Play::TimeOver, 0, 0},
    };
    // Each way of playing runs in both modes. Eight right answers must give grade 3; eight wrong
    // or missed ones give 0.
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " play " +
                     std::to_string(static_cast<int>(c.how)));
        test::TempFolders fresh;  // every case starts from nothing saved
        auto game = Launch(c.mode);
        Enter(*game, 1, 0);  // Fruits, stage 1
        int ended = 0;
        const Subscription token = game->hub->onEndstage.Subscribe([&] { ++ended; });
        PlayStage(*game, c.how);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(quiz->PlayMode(), c.mode);
        EXPECT_EQ(game->records->resultCount, c.count);
        EXPECT_EQ(Marks(quiz->correctSprite), c.count);
        // Right and wrong marks have to add up to the eight questions, so none is left in its
        // default look.
        EXPECT_EQ(Marks(quiz->wrongSprite), 8 - c.count);
        const Stage& stage = game->records->GetStageData("Fruits")->stages[0];
        EXPECT_EQ(stage.Grade(c.mode), c.grade);
        EXPECT_EQ(stage.Grade(1 - c.mode), 0) << "the other mode keeps its grade";
        // The letter mode's grade has its own key with "Char" at the end: "Fruits0Char" beside
        // "Fruits0". A missing value counts as 0 below, so a failed stage may store nothing.
        const auto saved = SaveSystem::LoadInt(c.mode != 0 ? "Fruits0Char" : "Fruits0");
        EXPECT_EQ(saved ? saved->x0fj3c2 : 0, c.grade);
        // The quiz gave way to the results screen and left nothing running.
        EXPECT_FALSE(game->Shown(kQuiz));
        EXPECT_TRUE(game->Shown("Canvas/BridgePanel"));
        EXPECT_EQ(quiz->RoutineCount(), 0u);
    }
}

TEST_F(Quiz, AWrongPressLightsTheRightButtonOnlyAndTimeOverLightsItToo) {
    auto game = Launch(0);
    Enter(*game, 0, 0);
    ASSERT_TRUE(RunUntilOpen(*game));
    const int right = WordButtonFor(true);
    ASSERT_TRUE(game->Tap(WordButton(WordButtonFor(false))));
    for (int i = 0; i < 4; ++i) {
        const InGameSlot& slot = *quiz->ingameSlots[static_cast<size_t>(i)];
        // Compares two truth values, so it fails both when the right button stays dark and when
        // any other lights up.
        EXPECT_EQ(slot.background->sprite == quiz->highLightSprite, i == right) << i;
        EXPECT_FALSE(slot.choiceButton->interactable) << i;
    }
    EXPECT_EQ(quiz->answerCount, 0);
    EXPECT_EQ(game->At(kQuiz + "/Board")
                  .GetComponent<FigureDisplay>()
                  ->AnimationState()
                  .CurrentAnimationName(),
              "End_X");

    ASSERT_TRUE(RunUntilOpen(*game));
    for (const InGameSlot* slot : quiz->ingameSlots)
        EXPECT_EQ(slot->background->sprite, quiz->nonHighLightSprite) << "refilled plain";
    const int next = WordButtonFor(true);
    // Lets the second question run out without a press.
    game->Run(5.1f);
    EXPECT_EQ(quiz->ingameSlots[static_cast<size_t>(next)]->background->sprite,
              quiz->highLightSprite);
    EXPECT_FALSE(game->Shown(kQuiz + "/TimeBar/Fill"));
    // One wrong mark comes from the press and one from the time over.
    EXPECT_EQ(Marks(quiz->wrongSprite), 2);
}

TEST_F(Quiz, TheFirstOpeningComesTwoSecondsAfterTheStartAndTheCatTypesAfterOne) {
    auto game = Launch(0);
    // These references are taken before the stage starts and read again after each run, so they
    // follow the live state.
    const FigureState& board =
        game->At(kQuiz + "/Board").GetComponent<FigureDisplay>()->AnimationState();
    const FigureState& cat =
        game->At(kQuiz + "/Pawlet").GetComponent<FigureDisplay>()->AnimationState();
    Enter(*game, 0, 0);
    // The runs add up to 0.9, 1.1, 1.9 and 2.1 s, so both changes are looked at shortly before and
    // shortly after they are due.
    game->Run(0.9f);
    EXPECT_EQ(cat.CurrentAnimationName(), "Idle");
    EXPECT_EQ(board.CurrentAnimationName(), "Idle_Empty");
    game->Run(0.2f);
    EXPECT_EQ(cat.CurrentAnimationName(), "Action");
    game->Run(0.8f);
    EXPECT_EQ(board.CurrentAnimationName(), "Idle_Empty");
    game->Run(0.2f);
    EXPECT_EQ(board.CurrentAnimationName(), "Start");
    EXPECT_FALSE(quiz->IsAnswering()) << "the buttons open with the board's Start_Complete";
}

// A question without extensions lasts 100 ticks of 0.05 s: 5.00 s of game time at any frame
// rate, from the pronunciation (played as the question opens) to the time over.
TEST_F(Quiz, TimeOverComesExactlyFiveSecondsAfterTheQuestionOpensAtThirtyAndAtSevenFps) {
    // At 7 frames per second a frame lasts about 0.143 s, nearly three ticks of 0.05 s. Several
    // ticks then have to fit into one frame, and the time over must still be logged at its own
    // moment, not at the end of the frame.
    for (const float fps : {30.0f, 7.0f}) {
        SCOPED_TRACE(fps);
        test::TempFolders fresh;
        auto game = Launch(0);
        Enter(*game, 0, 0);
        // Empties the log so that the times found below belong to this question.
        game->audio->ClearEntries();
        ASSERT_TRUE(RunUntilOpen(*game, 1.0f / fps));
        const std::string clip = quiz->backupAudioClip->name;
        const double opened = PlayedAt(*game, clip);
        ASSERT_GE(opened, 0.0);
        // The slider goes from 50 to 0 in the 5 s, ten units for each second.
        EXPECT_EQ(quiz->timeLimitBar->slider->value, 50.0f);
        // The clip "x" marks the wrong answer that a time over counts as. The loop ends with the
        // first one, or after 400 frames.
        for (int i = 0; i < 400 && PlayedAt(*game, "x") < 0.0; ++i) game->scene->Tick(1.0f / fps);
        EXPECT_NEAR(PlayedAt(*game, "x") - opened, 5.0, 1e-6);
        EXPECT_EQ(quiz->timeLimitBar->slider->value, 0.0f);
        // Time over is reached when the time left drops below zero, not at zero itself.
        EXPECT_LT(quiz->quizWaitTime, 0.0f);
    }
}

TEST_F(Quiz, WithSoundEffectsOffNoWordIsPronouncedAndTheQuestionRunsTheSame) {
    auto game = Launch(0);
    game->records->SetIsSFX(false);
    Enter(*game, 0, 0);
    game->audio->ClearEntries();
    ASSERT_TRUE(RunUntilOpen(*game));
    // The clip is still chosen with effects off; only playing it is left out, which the negative
    // time below shows.
    ASSERT_NE(quiz->backupAudioClip, nullptr);
    EXPECT_LT(PlayedAt(*game, quiz->backupAudioClip->name), 0.0);
    ASSERT_TRUE(game->Tap(WordButton(WordButtonFor(true))));
    EXPECT_EQ(quiz->answerCount, 1);
    EXPECT_EQ(game->Played(), std::vector<std::string>{}) << "effects off: nothing at all";
}

TEST_F(Quiz, TheAnswerNeverRepeatsTwiceInARowOverManyStages) {
    // A fixed seed repeats the same draws on each run, which the count of alternations below needs
    // because it depends on chance.
    random::Seed(20261225);
    auto game = Launch(0);
    Enter(*game, 2, 1);
    // Counts the pattern A, B, A. The rule forbids only the word just asked, so such returns must
    // occur; none at all would mean that more words are being held back.
    int alternations = 0;
    for (int s = 0; s < 12; ++s) {
        std::vector<std::string> answers;
        for (int q = 0; q < 8; ++q) {
            ASSERT_TRUE(RunUntilOpen(*game, 0.1f)) << s << " " << q;
            answers.push_back(Answer());
            ASSERT_TRUE(game->Tap(WordButton(WordButtonFor(true))));
        }
        // The list starts anew with each stage, so the last word of one stage and the first of the
        // next are not compared.
        for (size_t q = 1; q < answers.size(); ++q) {
            EXPECT_NE(answers[q], answers[q - 1]) << "stage " << s << " question " << q;
            if (q >= 2 && answers[q] == answers[q - 2]) ++alternations;
        }
        // Waits up to 4 s for the results screen to take over, as RestartStage is called from
        // there.
        for (int i = 0; i < 40 && game->Shown(kQuiz); ++i) game->scene->Tick(0.1f);
        ASSERT_TRUE(game->Shown("Canvas/BridgePanel"));
        game->hub->RestartStage();
    }
    EXPECT_GT(alternations, 0) << "a word may come back after one other";
}

TEST_F(Quiz, ARightLetterAddsTimeUpToFiveSeconds) {
    struct Case {
        float left;
        float after;
    } cases[] = {{3.2f, 5.0f}, {2.5f, 4.5f}, {3.0f, 5.0f}, {1.0f, 3.0f}, {4.0f, 5.0f}};
    // A right letter adds 2 s and the sum stops at 5: 2.5 becomes 4.5, while 3.2 would be 5.2 and
    // becomes 5. Starting from 3 lands exactly on the limit.
    auto game = Launch(1);
    Enter(*game, 2, 0);  // Vegetables, stage 1: words of two or three letters
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        ASSERT_TRUE(RunUntilOpen(*game));
        // With a single letter the right press would end the question instead of extending it.
        ASSERT_GE(quiz->answerCharacters.size(), 2u);
        // Sets the time left directly, since reaching each value by ticks would not be exact.
        quiz->quizWaitTime = c.left;
        ASSERT_TRUE(game->Tap(LetterButton(LetterButtonFor(true))));
        EXPECT_FLOAT_EQ(quiz->quizWaitTime, c.after);
        EXPECT_EQ(game->At(kQuiz + "/Board")
                      .GetComponent<FigureDisplay>()
                      ->AnimationState()
                      .CurrentAnimationName(),
                  "Med_P");
        game->Run(0.34f);
        // A wrong letter closes the question, so the next case starts on a new one. The run before
        // it lets the buttons reopen.
        ASSERT_TRUE(game->Tap(LetterButton(LetterButtonFor(false))));
        game->Run(0.1f);
    }
}

TEST_F(Quiz, LetterButtonsHoldTheWordAndDistractorsThatNeverSoundLikeItsLetters) {
    auto game = Launch(1);
    Enter(*game, 0, 0);
    for (int q = 0; q < 8; ++q) {
        ASSERT_TRUE(RunUntilOpen(*game));
        const std::vector<std::string> answer = utf8::Characters(Answer());
        // The word is cut into characters in the same way as for the buttons, one letter for each.
        EXPECT_EQ(quiz->answerCharacters, answer);
        std::vector<std::string> shown;
        for (const CharGameSlot* slot : quiz->charGameSlots) shown.push_back(slot->charText->text);
        EXPECT_EQ(shown, quiz->mixedChar);
        ASSERT_EQ(shown.size(), 12u);
        // Removes one button for each letter of the answer, so a letter that occurs twice must be
        // shown twice. Whatever is left over is a distractor.
        std::vector<std::string> rest = shown;
        for (const std::string& letter : answer) {
            auto it = std::find(rest.begin(), rest.end(), letter);
            ASSERT_NE(it, rest.end()) << letter;
            rest.erase(it);
        }
        for (const std::string& d : rest) {
            for (const std::string& letter : answer) {
                EXPECT_NE(d, letter);
                // Differing from the answer's letters is not enough: a distractor that is a twin
                // of one of them would be unfair as well.
                EXPECT_FALSE(AreLetterTwins(d, letter)) << d << " " << letter;
            }
        }
        // Alternates both endings, so the buttons are also checked after a stage has seen right
        // and wrong answers.
        PlayQuestion(*game, q % 2 ? Play::Wrong : Play::Right);
        game->Run(0.1f);
    }
}

TEST_F(Quiz, AWrongLetterLightsTheLastRightLetterAndTimeOverTheNextExpectedOne) {
    auto game = Launch(1);
    Enter(*game, 2, 0);
    ASSERT_TRUE(RunUntilOpen(*game));
    // Read before the press, while the first letter of the word is still the expected one.
    const std::string first = quiz->GetAnswerChar();
    ASSERT_TRUE(game->Tap(LetterButton(LetterButtonFor(false))));
    for (const CharGameSlot* slot : quiz->charGameSlots) {
        // Holds in both directions for each button: those bearing the letter are lit and the
        // others are not.
        EXPECT_EQ(slot->background->sprite == quiz->charHighLightSprite,
                  slot->backupAnswerChar == first)
            << slot->backupAnswerChar;
    }
    ASSERT_TRUE(RunUntilOpen(*game));
    const size_t pressed = LetterButtonFor(true);
    ASSERT_TRUE(game->Tap(LetterButton(pressed)));
    // The right press has moved the expected letter on, so this is the second one.
    const std::string second = quiz->GetAnswerChar();
    // The press refilled the time to at most 5 s, so 5.2 s go past the time over.
    game->Run(5.2f);
    EXPECT_EQ(Marks(quiz->wrongSprite), 2);
    int lit = 0;
    for (size_t i = 0; i < quiz->charGameSlots.size(); ++i) {
        const CharGameSlot& slot = *quiz->charGameSlots[i];
        if (slot.background->sprite != quiz->charHighLightSprite) continue;
        ++lit;
        // Compares the entered letter by its button but the expected one by its text, since the
        // test does not know which button bears it.
        EXPECT_TRUE(i == pressed || slot.backupAnswerChar == second) << slot.backupAnswerChar;
    }
    EXPECT_EQ(lit, 2) << "the letter entered and the one that was expected next";
}

TEST_F(Quiz, APressInTheFrameOfTimeOverIsJudgedOnce) {
    auto game = Launch(0);
    Enter(*game, 0, 0);
    ASSERT_TRUE(RunUntilOpen(*game));
    // Up to the last tick before time over (99 ticks done, 0.05 s left).
    while (quiz->quizWaitTime > 0.06f) game->scene->Tick(0.05f);
    game->audio->ClearEntries();
    // The press lands first in the frame, then the clock crosses the time over.
    ASSERT_TRUE(game->Tap(WordButton(WordButtonFor(false))));
    // 0.1 s is more than the 0.05 s left, so the clock would cross the time over in this frame if
    // the press had not closed the question.
    game->scene->Tick(0.1f);
    EXPECT_EQ(Marks(quiz->wrongSprite), 1);
    // A second judgement would add further sounds to these two.
    EXPECT_EQ(game->Played().size(), 2u) << "one cat sound and one wrong sound";
    EXPECT_TRUE(game->Shown(kQuiz + "/TimeBar/Fill")) << "no time over after the press";

    // And the other way round: time over first, then a press in the same frame is not judged.
    ASSERT_TRUE(RunUntilOpen(*game));
    while (quiz->quizWaitTime >= 0.0f) game->scene->Tick(0.05f);
    const int right = WordButtonFor(true);
    EXPECT_FALSE(game->Tap(WordButton(right)));
    // Calls the slot directly after the tap was refused, so the check does not rest on the
    // button's state alone.
    quiz->ingameSlots[static_cast<size_t>(right)]->OnSelect();
    EXPECT_EQ(quiz->answerCount, 0);
    // One mark from each of the two questions; a second judgement of the late press would show up
    // here or in the count.
    EXPECT_EQ(Marks(quiz->wrongSprite), 2);
}

TEST_F(Quiz, APressOnAButtonWhoseTextIsHiddenIsNeverJudged) {
    auto game = Launch(0);
    Enter(*game, 0, 0);
    // Half of the 2 s before the first opening, so the answers are still hidden.
    game->Run(1.0f);
    for (int i = 0; i < 4; ++i) {
        InGameSlot& slot = *quiz->ingameSlots[static_cast<size_t>(i)];
        EXPECT_FALSE(game->Shown(WordButton(i) + "/Text"));
        EXPECT_FALSE(game->Tap(WordButton(i)));
        // Even a pressable button is not judged while its text is hidden.
        slot.choiceButton->interactable = true;
        slot.OnSelect();
        slot.choiceButton->interactable = false;
    }
    // All eight marks still have their default look, so none of the early presses was judged.
    EXPECT_EQ(Marks(quiz->defaultAnswerSprite), 8);
    EXPECT_EQ(quiz->answerCount, 0);
    ASSERT_TRUE(RunUntilOpen(*game));
    EXPECT_TRUE(game->Tap(WordButton(WordButtonFor(true))));
    EXPECT_EQ(quiz->answerCount, 1);
}

TEST_F(Quiz, EscapeInTheMiddleOfAStageStoresNothingAndLeavesNoRoutine) {
    auto game = Launch(0);
    Enter(*game, 1, 2);
    // Seven right answers with the eighth question open leave the stage one press short of its
    // end, where storing a partial result would be easiest to notice.
    for (int q = 0; q < 7; ++q) {
        ASSERT_TRUE(RunUntilOpen(*game));
        ASSERT_TRUE(game->Tap(WordButton(WordButtonFor(true))));
    }
    ASSERT_TRUE(RunUntilOpen(*game));
    int ended = 0;
    const Subscription token = game->hub->onEndstage.Subscribe([&] { ++ended; });
    game->scene->FindComponent<UIManager>(true)->HandleKey("Escape");
    EXPECT_FALSE(game->Shown(kQuiz));
    EXPECT_TRUE(game->Shown("Canvas/StudyPanel"));
    EXPECT_EQ(quiz->RoutineCount(), 0u);
    // Long enough for a routine that survived Escape to finish the question and end the stage.
    game->Run(10.0f);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(game->records->GetStageData("Fruits")->stages[2].stageGrade, 0);
    // No entry may exist at all; a stored 0 would fail here too.
    EXPECT_FALSE(SaveSystem::LoadInt("Fruits2"));
    // Playing it again begins from the first question.
    ASSERT_TRUE(game->Tap("Canvas/StudyPanel/PlayButton"));
    // Seven questions had been answered, so both the count and the marks have to be set back by
    // the new start.
    EXPECT_EQ(quiz->examCount, 8);
    EXPECT_EQ(Marks(quiz->defaultAnswerSprite), 8);
}

TEST_F(Quiz, ALetterStageWithoutSpellableWordsIsPlayedWithWordsAndAnUnspellableWordIsNeverAsked) {
    auto game = Launch(1);
    std::vector<Stage>& stages = game->records->GetStageData("Animals")->stages;
    // 13 syllables are one more than the 12 letter buttons can show, so none of this stage's words
    // can be spelled. The words are changed in the running game's records before the stage is
    // entered.
    for (WordData& word : stages[0].words) word.korWord = "아이스크림아이스크림아이스";
    // Only one word of the second stage gets too long, so that stage stays in the letter mode and
    // leaves this word out.
    stages[1].words[3].korWord = "가나다라마바사아자차카타파";
    Enter(*game, 0, 0);
    EXPECT_EQ(quiz->PlayMode(), 0);
    EXPECT_TRUE(game->Shown(kQuiz + "/WordButtons"));
    EXPECT_FALSE(game->Shown(kQuiz + "/LetterButtons"));
    EXPECT_TRUE(folders.Logged("played in the word mode"));
    // Escape returns to the study list and the back button to the stages, where the second one can
    // be chosen.
    game->scene->FindComponent<UIManager>(true)->HandleKey("Escape");
    game->Tap("Canvas/StudyPanel/Header/BackButton");
    ASSERT_TRUE(game->Tap("Canvas/SectionPanel/Stages/Stage1"));
    ASSERT_TRUE(game->Tap("Canvas/StudyPanel/PlayButton"));
    EXPECT_EQ(quiz->PlayMode(), 1);
    EXPECT_TRUE(folders.Logged("가나다라마바사아자차카타파"));
    for (int q = 0; q < 8; ++q) {
        ASSERT_TRUE(RunUntilOpen(*game, 0.1f));
        EXPECT_NE(Answer(), "가나다라마바사아자차카타파");
        // A wrong letter ends a question with a single press, whatever the length of its word.
        PlayQuestion(*game, Play::Wrong);
    }
}

TEST_F(Quiz, EveryThirdStageEndRaisesTheReviewFlagUntilThePlayerReviewed) {
    auto game = Launch(0);
    Enter(*game, 0, 0);
    for (int s = 1; s <= 3; ++s) {
        // Checked before each of the three stages ends, so the flag has to stay down after the
        // first and second end.
        EXPECT_FALSE(game->hub->reviewIconFlag) << s;
        for (int q = 0; q < 8; ++q) {
            ASSERT_TRUE(RunUntilOpen(*game, 0.1f));
            // All answers are wrong, which shows that finishing a stage counts, whatever its
            // grade.
            ASSERT_TRUE(game->Tap(WordButton(WordButtonFor(false))));
        }
        for (int i = 0; i < 40 && game->Shown(kQuiz); ++i) game->scene->Tick(0.1f);
        // No restart after the third stage, so the flag is read as that stage's end left it.
        if (s < 3) game->hub->RestartStage();
    }
    EXPECT_TRUE(game->hub->reviewIconFlag);
}

}  // namespace
}  // namespace ww
