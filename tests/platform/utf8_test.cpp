/*
 * Checks the UTF-8 helpers on fixed byte strings: decoding, validity, encoding and cutting into
 * characters. One table feeds Decode, IsValid, DecodeValid and, for valid text, the way back
 * through Encode, so all of them have to agree on what is broken. Some literals are split before a
 * "b" because a hex escape would otherwise take that letter as another digit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Utf8.h"

namespace ww::utf8 {
namespace {

TEST(Utf8, DecodesValidTextAndReplacesEveryBrokenSequence) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const std::vector<Case> cases = {
        {"cat", U"cat"},
        {"고양이", U"고양이"},
        {"\xF0\x9F\x90\xB1", U"\U0001F431"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},  // a byte that never starts a sequence
        {"a\xE2\x82"
         "b",
         U"a\uFFFDb"},                    // truncated, the next letter survives
        {"\xC0\xAF", U"\uFFFD\uFFFD"},    // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},      // an encoded surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // beyond U+10FFFF
        {"\xE2\x82", U"\uFFFD"},          // truncated at the end
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.bytes), c.expected) << c.bytes;
        // Valid text is exactly the text with no replacement in it.
        const bool valid = c.expected.find(kReplacement) == std::u32string::npos;
        EXPECT_EQ(IsValid(c.bytes), valid) << c.bytes;
        EXPECT_EQ(DecodeValid(c.bytes).has_value(), valid) << c.bytes;
        if (valid) {
            EXPECT_EQ(Encode(*DecodeValid(c.bytes)), c.bytes);
        }
    }
    EXPECT_EQ(Encode(U"گربه 🐈‍⬛ 猫"), "گربه 🐈‍⬛ 猫");
    // Neither a surrogate nor a value above U+10FFFF has an encoding, so each comes out as one
    // replacement character.
    EXPECT_EQ(Encode(std::u32string{0xD800, 0x110000}), "\uFFFD\uFFFD");
}

TEST(Utf8, CutsTextIntoCharacters) {
    EXPECT_EQ(Characters("고양이"), (std::vector<std::string>{"고", "양", "이"}));
    EXPECT_EQ(Characters("a🐱b"), (std::vector<std::string>{"a", "🐱", "b"}));
    // Unlike Decode, cutting keeps broken bytes as they are: the two bytes of the truncated
    // sequence stay together as one piece.
    EXPECT_EQ(Characters("a\xE2\x82"
                         "b"),
              (std::vector<std::string>{"a", "\xE2\x82", "b"}));
    EXPECT_EQ(Characters(""), std::vector<std::string>{});
    EXPECT_EQ(FirstCharacter("사과"), "사");
    EXPECT_EQ(FirstCharacter(""), "");
    EXPECT_EQ(FirstCharacter("\xEC\x82"), "\xEC\x82");
}

}  // namespace
}  // namespace ww::utf8
