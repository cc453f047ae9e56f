// The tab-separated tables as the game and the checker both read them.
#include <gtest/gtest.h>

#include "data/TableText.h"

namespace ww::table_text {
namespace {

TEST(TableText, RowsAreNumberedAsTheFileAndLoseOnlyAClosingCarriageReturn) {
    const std::vector<Row> lines = Lines("a\tb\r\n\nc\rd\n\r\n");
    ASSERT_EQ(lines.size(), 4u);  // the closing line feed adds no line
    EXPECT_EQ(lines[0].text, "a\tb");
    EXPECT_TRUE(lines[0].carriageReturn);
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[2].text, "c\rd");  // one inside a line stays, and is noted
    EXPECT_TRUE(lines[2].carriageReturn);
    EXPECT_EQ(lines[3].text, "");
    EXPECT_TRUE(lines[3].carriageReturn);

    const std::vector<Row> rows = Rows("a\tb\r\n\nc\rd\n\r\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].number, 1u);
    EXPECT_EQ(rows[1].number, 3u);
    EXPECT_TRUE(Lines("").empty());
    EXPECT_EQ(Lines("x").size(), 1u);
}

TEST(TableText, AnEntryIsTheKeyAndTheRestOfTheLine) {
    EXPECT_FALSE(EntryOf("no tab"));
    const auto two = EntryOf("개\t🐶\t🐕");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->key, "개");
    EXPECT_EQ(two->value, "🐶\t🐕");
    const auto empty = EntryOf("\t");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->key, "");
    EXPECT_EQ(empty->value, "");
    EXPECT_EQ(Columns("a\t\tb").size(), 3u);
    EXPECT_EQ(Columns("").size(), 1u);
}

}  // namespace
}  // namespace ww::table_text
