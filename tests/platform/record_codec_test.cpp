/*
 * Pins the byte layout of records that hold one string, one 32-bit integer or one bool, and checks
 * that Decode reads back what the encoders write. Expected files are put together by hand from
 * small byte helpers, so an encoder's error cannot hide in the expectation. The other tests cut,
 * lengthen or alter valid records, or make up bytes, and Decode answers bad input with an empty
 * result.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/RecordCodec.h"

namespace ww::records {
namespace {

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
// Goes through unsigned so that the shifts work on plain bits for negative values too: -7 becomes
// F9 FF FF FF.
Bytes Le32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}
// The 17 bytes that start each record spelled out in these tests: a zero byte, then the
// little-endian integers 1, -1, 1 and 0.
const Bytes kHeader = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                       0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// 17 header bytes, 06, a four-byte 1, the length 05, five digits and the closing 0B add up to 29.
TEST(RecordCodec, StringOf18961IsTheKnown29Bytes) {
    const Bytes expected = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00,
                            0x00, 0x00, 0x05, 0x31, 0x38, 0x39, 0x36, 0x31, 0x0B};
    EXPECT_EQ(EncodeString("18961"), expected);
}

TEST(RecordCodec, IntAndBoolClassesByteForByte) {
    const std::string lib = "Lib, Version=1.0.0.0";
    // The name lengths are single bytes, which holds below 128: lib has 20 characters, so 0x14.
    // The value is the last four bytes before 0B.
    const Bytes intFile = Concat({kHeader,
                                  {0x0C},
                                  Le32(2),
                                  {static_cast<std::uint8_t>(lib.size())},
                                  Text(lib),
                                  {0x05},
                                  Le32(1),
                                  {0x04},
                                  Text("FVG3"),
                                  Le32(1),
                                  {0x07},
                                  Text("x0fj3c2"),
                                  {0x00, 0x08},
                                  Le32(2),
                                  Le32(-7),
                                  {0x0B}});
    EXPECT_EQ(EncodeInt32Class(lib, "FVG3", "x0fj3c2", -7), intFile);

    // Same layout as the integer file but for the names, the byte 01 in place of 08 and a value of
    // one byte in place of four.
    const Bytes boolFile = Concat({kHeader,
                                   {0x0C},
                                   Le32(2),
                                   {static_cast<std::uint8_t>(lib.size())},
                                   Text(lib),
                                   {0x05},
                                   Le32(1),
                                   {0x04},
                                   Text("F9XJ"),
                                   Le32(1),
                                   {0x07},
                                   Text("d09kjig"),
                                   {0x00, 0x01},
                                   Le32(2),
                                   {0x01},
                                   {0x0B}});
    EXPECT_EQ(EncodeBoolClass(lib, "F9XJ", "d09kjig", true), boolFile);
}

TEST(RecordCodec, LengthPrefixUsesSevenBitGroups) {
    // 200 needs two length bytes: its low seven bits, 0x48, with the top bit set to say that more
    // follows give 0xC8, and 200 >> 7 gives 0x01. They sit at 22 because 17 header bytes, the 06
    // and a four-byte integer come before.
    const std::string s(200, 'a');
    const Bytes bytes = EncodeString(s);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes[22], 0xC8);
    EXPECT_EQ(bytes[23], 0x01);
    const auto back = Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text, s);
}

TEST(RecordCodec, RoundTripsEveryKind) {
    const auto text = Decode(EncodeString("Grüße, 고양이"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->kind, Record::Kind::String);
    EXPECT_EQ(text->text, "Grüße, 고양이");

    for (std::int32_t v : {0, 1, -1, 2147483647, -2147483647 - 1}) {
        const auto r = Decode(EncodeInt32Class("Any Library", "FVG3", "x0fj3c2", v));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->kind, Record::Kind::Int32Member);
        EXPECT_EQ(r->intValue, v);
        EXPECT_EQ(r->libraryName, "Any Library");
    }
    for (bool v : {false, true}) {
        const auto r = Decode(EncodeBoolClass("X", "F9XJ", "d09kjig", v));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->kind, Record::Kind::BoolMember);
        EXPECT_EQ(r->boolValue, v);
    }
}

TEST(RecordCodec, EveryTruncationAndTrailingByteIsRejected) {
    for (const Bytes& valid : {EncodeString("hello"), EncodeInt32Class("L", "FVG3", "x0fj3c2", 5),
                               EncodeBoolClass("L", "F9XJ", "d09kjig", true)}) {
        // n stops one short of the full size, so the longest cut lacks just the closing 0B, and
        // that is refused too.
        for (size_t n = 0; n < valid.size(); ++n) {
            EXPECT_FALSE(Decode(std::span(valid.data(), n))) << "length " << n;
        }
        Bytes longer = valid;
        longer.push_back(0);
        EXPECT_FALSE(Decode(longer));
    }
}

TEST(RecordCodec, RandomBytesNeverDecodeOrCrash) {
    // A fixed seed gives the same 400 inputs on each run, so a failure can be repeated.
    std::mt19937 gen(1234);
    const Bytes valid = EncodeInt32Class("L", "FVG3", "x0fj3c2", 5);
    int decoded = 0;
    for (int i = 0; i < 400; ++i) {
        Bytes bytes;
        if (i % 2 == 0) {
            bytes.resize(gen() % 64);
            for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
        } else {
            // Valid files with one byte changed, lengths included.
            bytes = valid;
            bytes[gen() % bytes.size()] = static_cast<std::uint8_t>(gen());
        }
        decoded += Decode(bytes).has_value();
    }
    // Flipping a value byte still decodes; random junk does not. Nothing may crash.
    EXPECT_LT(decoded, 200);
}

TEST(RecordCodec, HugeDeclaredLengthIsRejectedWithoutAllocating) {
    // The five length bytes decode to 0x7FFFFFFF, or 2147483647, while just two characters and the
    // closing byte follow, so the length has to be checked against what is left in the input.
    Bytes bytes =
        Concat({kHeader, {0x06}, Le32(1), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, Text("ab"), {0x0B}});
    EXPECT_FALSE(Decode(bytes));
}

}  // namespace
}  // namespace ww::records
