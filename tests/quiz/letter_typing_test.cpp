// The letter quiz spelled on the keyboard: the 2-set keyboard's keys and an input method's
// syllables, typed through the driver's `type` as a player types.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Driver.h"
#include "data/SaveSystem.h"
#include "platform/Input.h"
#include "platform/Utf8.h"
#include "quiz/CharGameSlot.h"
#include "quiz/InGameController.h"
#include "quiz/LetterTyping.h"
#include "support/GameFixture.h"

namespace ww {
namespace {

// The 2-set keyboard's keys of one Hangul syllable block.
std::string KeysOf(const std::string& syllable) {
    // The three tables follow Unicode's order of 19 initials, 21 vowels and 28 finals, the first
    // final being none. The index arithmetic below depends on that order and on those counts.
    // Capitals are shifted keys, and two-letter entries are jamo typed with two keys.
    static const char* const kInitial[] = {"r", "R", "s", "e", "E", "f", "a", "q", "Q", "t",
                                           "T", "d", "w", "W", "c", "z", "x", "v", "g"};
    static const char* const kVowel[] = {"k",  "o",  "i",  "O",  "j",  "p",  "u",
                                         "P",  "h",  "hk", "ho", "hl", "y",  "n",
                                         "nj", "np", "nl", "b",  "m",  "ml", "l"};
    static const char* const kFinal[] = {"",   "r",  "R",  "rt", "s",  "sw", "sg", "e", "f",  "fr",
                                         "fa", "fq", "ft", "fx", "fv", "fg", "a",  "q", "qt", "t",
                                         "T",  "d",  "w",  "c",  "z",  "x",  "v",  "g"};
    const char32_t c = utf8::DecodeAt(syllable, 0).codePoint;
    // Precomposed syllables fill U+AC00 to U+D7A3. Any other character yields no keys, which a
    // caller sees as an empty string.
    if (c < 0xAC00 || c > 0xD7A3) return "";
    const unsigned index = static_cast<unsigned>(c - 0xAC00);
    // 588 is 21 vowels times 28 finals. For 고, U+ACE0, the index is 224: 224 / 588 picks initial
    // 0, "r"; 224 / 28 picks vowel 8, "h"; the remainder 0 adds no final. The keys are "rh".
    return std::string(kInitial[index / 588]) + kVowel[(index % 588) / 28] + kFinal[index % 28];
}

class LetterTypingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Saved before the game is built, so that it starts in the letter mode.
        SaveSystem::SaveInt("ModIndex", 1);
        game = std::make_unique<test::Game>(folders);
        game->Run(2.1f);
        ASSERT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        ASSERT_TRUE(game->Tap("Canvas/LobbyPanel/PagePanel/Sections/Section1"));
        ASSERT_TRUE(game->Tap("Canvas/SectionPanel/Stages/Stage0"));
        ASSERT_TRUE(game->Tap("Canvas/StudyPanel/PlayButton"));
        quiz = game->At("Canvas/IngamePanel").GetComponent<InGameController>();
        typing = game->At("Canvas/IngamePanel").GetComponent<LetterTyping>();
        // A stage without spellable words falls back to the word mode, where none of these tests
        // would make sense. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_EQ(quiz->PlayMode(), 1);
    }
    bool RunUntilOpen() {
        // Gives up after 300 frames, 10 s of game time.
        for (int i = 0; i < 300 && !quiz->IsAnswering(); ++i) game->Run(1.0f / 30.0f);
        return quiz->IsAnswering();
    }
    // Runs driver lines, frame by frame, until the script is done.
    void Drive(const std::string& script) {
        Driver driver;
        driver.LoadText(script);
        // Steps the script before each frame and returns as soon as it is finished, without a
        // further frame. Scripts that need time after their last key therefore end in a wait. The
        // bound is 3000 frames, 100 s of game time.
        for (int i = 0; i < 3000; ++i) {
            const Driver::Status status = driver.Step(*game->scene, nullptr);
            ASSERT_NE(status, Driver::Status::Failed) << driver.Error();
            if (status == Driver::Status::Finished) return;
            game->Run(1.0f / 30.0f);
        }
        FAIL() << "the script never ended";
    }
    std::string Word() const { return quiz->dcInstance->currentAnswerString; }
    std::string Shown() const {
        const Node& bubble = game->At("Canvas/IngamePanel/Composing");
        // A hidden bubble counts as empty, whatever text the component may still hold.
        return bubble.ActiveSelf() ? typing->composingText->text : "";
    }
    // A syllable that no letter button shows.
    std::string Unshown() const {
        // Tries a few rare syllables and returns the first that no button bears, or an empty
        // string if the board shows them all.
        for (const char* s : {"퓨", "뷁", "쾅", "챠", "뜸"}) {
            bool shown = false;
            for (const CharGameSlot* slot : quiz->charGameSlots)
                shown |= slot->backupAnswerChar == s;
            if (!shown) return s;
        }
        return "";
    }

    test::TempFolders folders;
    std::unique_ptr<test::Game> game;
    InGameController* quiz = nullptr;
    LetterTyping* typing = nullptr;
};

TEST_F(LetterTypingTest, AWholeStageTypedOnTheKeyboardIsAllRight) {
    for (int q = 0; q < 8; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        ASSERT_TRUE(RunUntilOpen());
        std::string keys;
        for (const std::string& syllable : utf8::Characters(Word())) keys += KeysOf(syllable);
        // One line: the syllables typed while the buttons pause after a right letter wait.
        Drive("type " + keys + "\nwait 0.7\n");
        // The count rises by one for each right answer, so q + 1 here means that no question so
        // far was missed.
        EXPECT_EQ(quiz->answerCount, q + 1) << Word() << " typed " << keys;
    }
    game->Run(3.0f);
    EXPECT_TRUE(game->Shown("Canvas/BridgePanel"));
    // Index 1 asks for the letter mode's grade; eight right answers earn 3.
    EXPECT_EQ(game->records->currentStage->Grade(1), 3);
}

TEST_F(LetterTypingTest, AnInputMethodsSyllablesCountTheSame) {
    ASSERT_TRUE(RunUntilOpen());
    // Sends the finished syllables themselves instead of the keys that compose them.
    Drive("type " + Word() + "\nwait 0.7\n");
    EXPECT_EQ(quiz->answerCount, 1);
}

TEST_F(LetterTypingTest, TheSyllableGrowsOnScreenJamoByJamoAndBackspaceTakesOneBack) {
    ASSERT_TRUE(RunUntilOpen());
    const std::string first = utf8::Characters(Word()).front();
    const std::string keys = KeysOf(first);
    // A Hangul syllable takes at least two keys, so this also stops the test if the first
    // character is not one and KeysOf returned nothing.
    ASSERT_GE(keys.size(), 2u);
    Drive("type " + keys.substr(0, 1) + "\n");
    const std::string initial = Shown();
    EXPECT_FALSE(initial.empty());
    EXPECT_NE(initial, first);
    Drive("type " + keys.substr(1) + "\n");
    // A word of one syllable is expected to leave the bubble empty once it is spelled. In a longer
    // word the first syllable stays there, as the next key could still change it.
    EXPECT_EQ(Shown(), utf8::Characters(Word()).size() == 1 ? "" : first);
    Drive("key Backspace\n");
    // With two keys, taking back the vowel must restore the lone initial seen before. With more
    // keys a partial syllable remains, which is not compared.
    if (keys.size() == 2) {
        EXPECT_EQ(Shown(), initial);
    }
    EXPECT_EQ(quiz->answerCharIndex, 0) << "nothing was committed yet";
}

TEST_F(LetterTypingTest, ASyllableThatNoButtonShowsIsAWrongLetter) {
    ASSERT_TRUE(RunUntilOpen());
    const std::string stray = Unshown();
    ASSERT_FALSE(stray.empty());
    game->audio->ClearEntries();
    // Space ends the composition; without it the syllable would still be open to another key and
    // not yet judged.
    Drive("type " + KeysOf(stray) + "\nkey Space\n");
    EXPECT_FALSE(quiz->IsAnswering());
    EXPECT_EQ(quiz->answerCount, 0);
    EXPECT_EQ(quiz->answerImages[0]->sprite, quiz->wrongSprite);
    EXPECT_EQ(Shown(), "");
}

TEST_F(LetterTypingTest, ARightSyllableCommittedBySpaceLightsItsButton) {
    ASSERT_TRUE(RunUntilOpen());
    const auto letters = utf8::Characters(Word());
    // In a word of one letter the first right press would already close the question, and
    // IsAnswering below would be false.
    ASSERT_GE(letters.size(), 2u);
    Drive("type " + KeysOf(letters[0]) + "\nkey Space\n");
    EXPECT_EQ(quiz->answerCharIndex, 1);
    EXPECT_TRUE(quiz->IsAnswering());
    int lit = 0;
    // Counting over all buttons shows that one syllable uses up one button, even if another bears
    // the same letter.
    for (const CharGameSlot* slot : quiz->charGameSlots) lit += slot->isPressed ? 1 : 0;
    EXPECT_EQ(lit, 1);
}

}  // namespace
}  // namespace ww
