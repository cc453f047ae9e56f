/*
 * Checks that HTTP dates in their three written forms turn into seconds since 1970, that near
 * misses are refused, and that the writer's single form reads back to the same number. The reader
 * is given the current year as an argument, so the results for two-digit years do not depend on
 * the clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/HttpDate.h"

namespace ww {
namespace {

constexpr std::int64_t kNov6 = 784111777;  // Sun, 06 Nov 1994 08:49:37 GMT

TEST(HttpDate, ReadsTheThreeFormsStrictly) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // With 2026 as the reader's year the limit is 2076: "76" becomes 2076, while "77" would pass
    // it and becomes 1977. The leap second 23:59:60 gives the same number as the following
    // midnight. The impossible dates 29 Feb and 31 Apr 2025 carry the day names of 1 March and 1
    // May, so a reader that rolled them over would find the name matching; they must be refused by
    // the length of the month.
    const Case cases[] = {
        // The three forms of one instant.
        {"Sun, 06 Nov 1994 08:49:37 GMT", kNov6},
        {"Sunday, 06-Nov-94 08:49:37 GMT", kNov6},
        {"Sun Nov  6 08:49:37 1994", kNov6},
        {"Sun Nov 06 08:49:37 1994", kNov6},
        // A leap day, the last second of a year, a leap second.
        {"Thu, 29 Feb 2024 12:00:00 GMT", 1709208000},
        {"Fri, 31 Dec 2027 23:59:59 GMT", 1830297599},
        {"Sat, 31 Dec 2016 23:59:60 GMT", 1483228800},
        // Two-digit years: not more than 50 years after the reader's year (2026 here).
        {"Wednesday, 01-Jan-76 00:00:00 GMT", 3345062400},
        {"Saturday, 01-Jan-77 00:00:00 GMT", 220924800},
        // Everything else is no date.
        {"", std::nullopt},
        {"784111777", std::nullopt},
        {"1994-11-06T08:49:37Z", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 gmt", std::nullopt},
        {"sun, 06 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun,  06 Nov 1994 08:49:37 GMT", std::nullopt},
        {" Sun, 06 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMT ", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 +0000", std::nullopt},
        {"Sun, 06 Nov 94 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 8:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:60:00 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:61 GMT", std::nullopt},
        {"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},  // the wrong day name
        {"Sat, 29 Feb 2025 00:00:00 GMT", std::nullopt},
        {"Thu, 31 Apr 2025 00:00:00 GMT", std::nullopt},
        {"Sun, 00 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sunday, 06-Nov-1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06-Nov-94 08:49:37 GMT", std::nullopt},
        {"Sunday, 06 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun Nov 6 08:49:37 1994", std::nullopt},
        {"Sun Nov  6 08:49:37 1994 GMT", std::nullopt},
        {"Sun Nov  6 08:49:37 94", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMT\r\n", std::nullopt},
        {"Sun, 06 Nov 19\xc3\xa9"
         "4 08:49:37 GMT",
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(net::ParseHttpDate(c.text, 2026), c.seconds) << '"' << c.text << '"';
    }
}

TEST(HttpDate, WritesTheFixedFormThatItReadsBack) {
    // From the epoch, 0, to 253402300799, the last second of the year 9999 and so the last one
    // that fits the four-digit year.
    for (const std::int64_t seconds :
         {std::int64_t{0}, kNov6, std::int64_t{1709208000}, std::int64_t{253402300799}}) {
        const std::string text = net::FormatHttpDate(seconds);
        EXPECT_EQ(net::ParseHttpDate(text, 2026), seconds) << text;
    }
    EXPECT_EQ(net::FormatHttpDate(kNov6), "Sun, 06 Nov 1994 08:49:37 GMT");
}

}  // namespace
}  // namespace ww
