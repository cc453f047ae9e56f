#include "platform/HangulComposer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ww {
namespace {

// Keys of the 2-set keyboard typed one by one, a '<' for Backspace, a '.' to commit.
struct Typed {
    std::vector<std::string> committed;
    std::string composing;
};

Typed Type(const std::string& keys) {
    HangulComposer composer;
    Typed typed;
    for (const char key : keys) {
        if (key == '<') {
            composer.Backspace();
        } else if (key == '.') {
            const std::string syllable = composer.Commit();
            if (!syllable.empty()) typed.committed.push_back(syllable);
        } else {
            for (const std::string& s : composer.Key(key)) typed.committed.push_back(s);
        }
    }
    typed.composing = composer.Composing();
    return typed;
}

TEST(HangulComposer, ComposesTheTwoSetKeyboardsKeysIntoSyllables) {
    struct Case {
        const char* keys;
        std::vector<std::string> committed;
        const char* composing;
    } cases[] = {
        {"r", {}, "ㄱ"},
        {"rk", {}, "가"},
        {"rk.", {"가"}, ""},
        {"rkq", {}, "갑"},
        // The final consonant moves on to the syllable that its vowel begins.
        {"rkqk", {"가"}, "바"},
        {"rkqkd", {"가"}, "방"},
        {"rkskek", {"가", "나"}, "다"},
        // Double finals, and the half of one that moves on.
        {"dlf", {}, "일"},
        {"rkfr", {}, "갉"},
        {"rkfrk", {"갈"}, "가"},
        {"ekfr", {}, "닭"},
        {"dkstm", {"안"}, "스"},
        // Shift gives the tense consonants; two vowels make one.
        {"Rh", {}, "꼬"},
        {"dhk", {}, "와"},
        {"Tkf", {}, "쌀"},
        // Backspace takes back one jamo at a time.
        {"rkq<", {}, "가"},
        {"rkfr<", {}, "갈"},
        {"dhk<", {}, "오"},
        {"rk<<", {}, ""},
        {"<", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const Typed typed = Type(c.keys);
        EXPECT_EQ(typed.committed, c.committed);
        EXPECT_EQ(typed.composing, c.composing);
    }
}

TEST(HangulComposer, AKeyThatIsNoLetterCommitsWhatWasComposedAndIsNotTaken) {
    HangulComposer composer;
    composer.Key('r');
    composer.Key('k');
    bool took = true;
    EXPECT_EQ(composer.Key('1', &took), std::vector<std::string>{"가"});
    EXPECT_FALSE(took);
    EXPECT_FALSE(composer.IsComposing());
    composer.Key('r');
    composer.Clear();
    EXPECT_EQ(composer.Commit(), "");
}

}  // namespace
}  // namespace ww
