// The JSON readers of the seam: the figure files and the skin list. Outside text must give a
// value or a clear refusal, never a crash or a stack overflow.
#include <gtest/gtest.h>

#include <string>

#include "platform/Figure.h"
#include "platform/Json.h"
#include "platform/SkinList.h"

namespace ww {
namespace {

// Nested(2, true) is "[[]]" and Nested(2, false) is "[[", which never closes.
std::string Nested(size_t depth, bool closed) {
    std::string text(depth, '[');
    if (closed) text += std::string(depth, ']');
    return text;
}

TEST(JsonReaders, DeepNestingIsRefusedWithAMessage) {
    // The unclosed texts are bad JSON as well, yet the error must speak of the depth: the limit
    // has to stop the reader on the way down, before it gets to the end of the text. The third
    // text goes deep with braces inside a part's sprite, so the limit holds for objects as well as
    // arrays.
    const std::string deep[] = {
        Nested(100000, true),
        Nested(100000, false),
        R"({"name": "f", "parts": [{"name": "a", "sprite": )" + std::string(100000, '{'),
        "[\n" + Nested(json::kMaxDepth + 1, true) + "]",
    };
    for (const std::string& text : deep) {
        std::string error;
        EXPECT_EQ(ParseFigureAsset(text, &error), nullptr);
        // The message spells out 64 while the inputs are built from json::kMaxDepth, so look at
        // both when the limit changes.
        EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
        // Emptied so that the second reader has to write a message itself and cannot pass on the
        // first one's.
        error.clear();
        EXPECT_FALSE(skins::ReadList(text, &error));
        EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    }
    EXPECT_EQ(json::Parse("[\n" + Nested(json::kMaxDepth + 1, true) + "]").has_value(), false);
    // As deep as allowed is read; brackets inside strings do not count.
    EXPECT_TRUE(json::Parse(Nested(json::kMaxDepth, true)));
    EXPECT_TRUE(json::Parse("[\"" + std::string(1000, '[') + "\"]"));
    // The string starts with an escaped quote. Code that took it for the string's end would count
    // the 1000 braces after it as nesting.
    EXPECT_TRUE(json::Parse("[\"\\\"" + std::string(1000, '{') + "\"]"));
}

TEST(JsonReaders, MalformedTextNamesItsLine) {
    const struct {
        std::string text;
        const char* line;
    } cases[] = {
        {"", "line 1: not valid JSON"},
        {"{", "line 1: not valid JSON"},
        {"{\n  \"a\": 1,\n}", "line 3: not valid JSON"},
        {"[1,\n2,\n]", "line 3: not valid JSON"},
        {"{\"a\" 1}", "line 1: not valid JSON"},
        {"[\"\\q\"]", "line 1: not valid JSON"},
        {"[\"\xFF\"]", "line 1: not valid JSON"},
        {"[1] [2]", "line 1: not valid JSON"},
        {"\n\n]", "line 3: not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(json::Parse(c.text, &error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.line)) << c.text << " -> " << error;
        error.clear();
        // The figure parser must pass on the JSON reader's message with its line at the front.
        EXPECT_EQ(ParseFigureAsset(c.text, &error), nullptr) << c.text;
        EXPECT_TRUE(error.starts_with(c.line)) << c.text << " -> " << error;
    }
}

TEST(JsonReaders, ValuesOfTheWrongKindFallBackInsteadOfThrowing) {
    // Every field of another type than expected: the figure still loads with its defaults.
    std::string error;
    const auto figure = ParseFigureAsset(
        R"({"name": "f", "width": "wide", "height": 1e300, "parts": {"x": 1},
            "skins": [{"name": 3, "sprites": []}], "events": [7],
            "animations": [{"name": "a", "duration": null, "tracks": "none",
                            "events": {}}]})",
        &error);
    ASSERT_EQ(figure, nullptr) << "an event without a name is refused";
    EXPECT_NE(error.find("event has no name"), std::string::npos) << error;

    // With the events gone, the track is what stops the load: it names no property, and that has
    // no default to fall back on.
    const auto loose = ParseFigureAsset(
        R"({"name": "f", "width": "wide", "height": 1e300, "parts": {"x": 1},
            "skins": [{"name": 3, "sprites": []}],
            "animations": [{"name": "a", "duration": null, "tracks": [{"part": 1}]}]})",
        &error);
    EXPECT_EQ(loose, nullptr);
    EXPECT_NE(error.find("unknown property"), std::string::npos) << error;

    // Here only fields with a fallback are wrong. The text "wide" and 1e300, which no float holds,
    // both give 400, an object in place of the parts list gives no parts, and the duration "long"
    // gives 1 second.
    const auto plain = ParseFigureAsset(
        R"({"name": "f", "width": "wide", "height": 1e300, "parts": {"x": 1},
            "skins": [{"name": 3, "sprites": []}], "animations": [{"duration": "long"}]})",
        &error);
    ASSERT_NE(plain, nullptr) << error;
    EXPECT_EQ(plain->width, 400.0f);
    EXPECT_EQ(plain->height, 400.0f);
    EXPECT_TRUE(plain->parts.empty());
    EXPECT_EQ(plain->animations.at(0).duration, 1.0f);
}

TEST(JsonReaders, TheSkinListGivesEachRecordWithItsLine) {
    const std::string text =
        "[\n"
        "  {\"name\": \"Cat\", \"price\": 0},\n"
        "  {\"name\": \"Tiger\", \"price\": 2.5},\n"
        "  [\"not\", \"an object\"],\n"
        "  {\"price\": 1e12},\n"
        "  {\"name\": \"Fox\", \"price\": 3}\n"
        "]\n";
    std::string error;
    const auto list = skins::ReadList(text, &error);
    ASSERT_TRUE(list) << error;
    // The array inside the list is kept as a record with isObject false, so positions still match
    // the file and a caller can name the line of the bad entry.
    ASSERT_EQ(list->size(), 5u);
    EXPECT_EQ((*list)[0].name, "Cat");
    EXPECT_EQ((*list)[0].price, 0);
    EXPECT_EQ((*list)[0].line, 2u);
    // An empty price means unreadable, which keeps it apart from Cat's real price of 0.
    EXPECT_EQ((*list)[1].price, std::nullopt) << "not a whole number";
    EXPECT_FALSE((*list)[2].isObject);
    EXPECT_EQ((*list)[2].line, 4u);
    EXPECT_EQ((*list)[3].name, "");
    EXPECT_EQ((*list)[3].price, std::nullopt) << "no int holds it";
    EXPECT_EQ((*list)[4].price, 3);
    EXPECT_EQ((*list)[4].line, 6u);

    // Valid JSON of the wrong shape: the list as a whole is refused, unlike a bad record, which is
    // still returned.
    EXPECT_FALSE(skins::ReadList("{\"name\": \"Cat\"}", &error));
    EXPECT_EQ(error, "not a JSON array of skins");
}

}  // namespace
}  // namespace ww
