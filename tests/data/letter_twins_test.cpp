/*
 * Pins down when two Hangul syllables count as sounding alike, and what follows from it for a
 * word's letters. AreLetterTwins judges a pair, DistractorPool drops the answer's letters and
 * their twins from the wrong letters on offer, and IsPlayableInLetterMode asks whether enough of
 * those remain to fill the board up to twelve.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LetterTwins.h"
#include "platform/Utf8.h"

namespace ww {
namespace {

// Twins differ in a vowel that sounds the same (개 and 게) or in a final consonant that does (낫 and
// 낮). A syllable is not its own twin, and 닭 and 닥 are kept apart.
TEST(LetterTwins, SyllablesThatSoundAlikeAreTwinsBothWays) {
    struct Case {
        const char* a;
        const char* b;
        bool twins;
    } cases[] = {
        {"개", "게", true},  {"새", "세", true},  {"래", "레", true},  {"재", "제", true},
        {"얘", "예", true},  {"왜", "외", true},  {"외", "웨", true},  {"왜", "웨", true},
        {"낫", "낮", true},  {"밖", "박", true},  {"입", "잎", true},  {"맷", "멧", true},
        {"개", "개", false}, {"개", "가", false}, {"개", "내", false}, {"게", "계", false},
        {"강", "감", false}, {"닭", "닥", false}, {"a", "b", false},   {"개", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AreLetterTwins(c.a, c.b), c.twins) << c.a << " " << c.b;
        EXPECT_EQ(AreLetterTwins(c.b, c.a), c.twins) << c.b << " " << c.a;
    }
}

TEST(LetterTwins, ThePoolLeavesOutTheAnswersLettersAndTheirTwins) {
    const std::vector<std::string> dummys = {"가", "게", "세", "개", "나", "외", "나"};
    // 개 removes itself and 게, while 미 removes nothing. Order and repeats survive, so 나 stays in
    // twice.
    EXPECT_EQ(DistractorPool(dummys, {"개", "미"}),
              (std::vector<std::string>{"가", "세", "나", "외", "나"}));
    EXPECT_EQ(DistractorPool(dummys, {"새", "왜"}),
              (std::vector<std::string>{"가", "게", "개", "나", "나"}));
}

TEST(LetterTwins, AWordIsPlayableWithTwelveLettersAtMostAndEnoughDistractors) {
    const std::vector<std::string> ten = {"가", "나", "다", "라", "마",
                                          "바", "사", "아", "자", "차"};
    // Two letters leave ten places to fill, which these ten just cover.
    EXPECT_TRUE(IsPlayableInLetterMode({"고", "양"}, ten));
    EXPECT_FALSE(IsPlayableInLetterMode({"고"}, ten)) << "eleven distractors needed, ten there";
    EXPECT_FALSE(IsPlayableInLetterMode({"가", "방"}, ten)) << "가 is the answer's own";
    // Twelve letters fill the board alone, so even an empty pool will do; the next word has
    // thirteen.
    EXPECT_TRUE(IsPlayableInLetterMode(utf8::Characters("아이스크림아이스크림아이"), {}));
    EXPECT_FALSE(IsPlayableInLetterMode(utf8::Characters("아이스크림아이스크림아이스"), ten));
    EXPECT_FALSE(IsPlayableInLetterMode({}, ten));
}

}  // namespace
}  // namespace ww
