/*
 * Converts between HTTP date text and seconds since 1970. Parsing tries three strict readers in
 * turn, each with its own Reader over the whole text, and the first that matches fills a Fields.
 * ToSeconds then does the range and calendar checks, so the readers judge layout alone. Formatting
 * goes the other way and writes the IMF-fixdate form, using the same name tables.
 */
#include "platform/HttpDate.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace ww::net {
namespace {

using namespace std::chrono;

// Sunday comes first so that an index equals the C encoding of a chrono weekday; both the weekday
// check and the formatter rely on that.
constexpr std::array<std::string_view, 7> kShortDays = {"Sun", "Mon", "Tue", "Wed",
                                                        "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> kLongDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads the text left to right; every step either consumes exactly what it expects or fails.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    // A mismatch leaves the position where it was, so a caller can try something else at the same
    // place. Text that is too short simply compares unequal.
    bool Literal(std::string_view expected) {
        if (text_.substr(pos_, expected.size()) != expected) return false;
        pos_ += expected.size();
        return true;
    }
    // Exactly `width` decimal digits.
    std::optional<int> Digits(size_t width) {
        // The length is checked first because the loop indexes the view directly. Signs and spaces
        // are refused, and the position moves only when the full width has been read.
        if (pos_ + width > text_.size()) return std::nullopt;
        int value = 0;
        for (size_t i = 0; i < width; ++i) {
            const char c = text_[pos_ + i];
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        pos_ += width;
        return value;
    }
    // The index of the name that comes next (no name of a table is the start of another).
    template <size_t N>
    std::optional<int> Name(const std::array<std::string_view, N>& names) {
        for (size_t i = 0; i < N; ++i) {
            // Literal consumes the name when it matches, so the loop has to stop at the first hit.
            if (Literal(names[i])) return static_cast<int>(i);
        }
        return std::nullopt;
    }
    bool AtEnd() const { return pos_ == text_.size(); }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

struct Fields {
    int weekday = 0;  // 0 Sunday
    int day = 0;
    int month = 0;  // 0 January
    int year = 0;
    int hour = 0, minute = 0, second = 0;
};

// Checks layout only: 99:99:99 is read here and refused later by ToSeconds. The fields are written
// once all three numbers have been found.
bool ReadTime(Reader& r, Fields& f) {
    const auto h = r.Digits(2);
    if (!h || !r.Literal(":")) return false;
    const auto m = r.Digits(2);
    if (!m || !r.Literal(":")) return false;
    const auto s = r.Digits(2);
    if (!s) return false;
    f.hour = *h;
    f.minute = *m;
    f.second = *s;
    return true;
}

// "Sun, 06 Nov 1994 08:49:37 GMT"
std::optional<Fields> ReadImfFixdate(std::string_view text) {
    Reader r(text);
    Fields f;
    const auto wd = r.Name(kShortDays);
    if (!wd || !r.Literal(", ")) return std::nullopt;
    const auto day = r.Digits(2);
    if (!day || !r.Literal(" ")) return std::nullopt;
    const auto month = r.Name(kMonths);
    if (!month || !r.Literal(" ")) return std::nullopt;
    const auto year = r.Digits(4);
    // AtEnd makes trailing text a failure, even a single space after GMT.
    if (!year || !r.Literal(" ") || !ReadTime(r, f) || !r.Literal(" GMT") || !r.AtEnd())
        return std::nullopt;
    f.weekday = *wd;
    f.day = *day;
    f.month = *month;
    f.year = *year;
    return f;
}

// "Sunday, 06-Nov-94 08:49:37 GMT"
std::optional<Fields> ReadRfc850(std::string_view text, int referenceYear) {
    Reader r(text);
    Fields f;
    const auto wd = r.Name(kLongDays);
    if (!wd || !r.Literal(", ")) return std::nullopt;
    const auto day = r.Digits(2);
    if (!day || !r.Literal("-")) return std::nullopt;
    const auto month = r.Name(kMonths);
    if (!month || !r.Literal("-")) return std::nullopt;
    const auto yy = r.Digits(2);
    if (!yy || !r.Literal(" ") || !ReadTime(r, f) || !r.Literal(" GMT") || !r.AtEnd())
        return std::nullopt;
    // The most recent year with these last two digits that is not more than 50 years ahead.
    int year = referenceYear - ((referenceYear % 100) + 100) % 100 + *yy;
    if (year > referenceYear + 50) year -= 100;
    f.weekday = *wd;
    f.day = *day;
    f.month = *month;
    f.year = year;
    return f;
}

// "Sun Nov  6 08:49:37 1994": the day is two digits or a space and one digit.
std::optional<Fields> ReadAsctime(std::string_view text) {
    Reader r(text);
    Fields f;
    const auto wd = r.Name(kShortDays);
    if (!wd || !r.Literal(" ")) return std::nullopt;
    const auto month = r.Name(kMonths);
    if (!month || !r.Literal(" ")) return std::nullopt;
    std::optional<int> day;
    // The separator after the month is already consumed, so one more space means a padded day:
    // "Nov  6" reads one digit here, while "Nov 16" reads two below.
    if (r.Literal(" ")) {
        day = r.Digits(1);
    } else {
        day = r.Digits(2);
    }
    if (!day || !r.Literal(" ") || !ReadTime(r, f) || !r.Literal(" ")) return std::nullopt;
    const auto year = r.Digits(4);
    if (!year || !r.AtEnd()) return std::nullopt;
    f.weekday = *wd;
    f.day = *day;
    f.month = *month;
    f.year = *year;
    return f;
}

std::optional<std::int64_t> ToSeconds(const Fields& f) {
    // HTTP allows a leap second (60); it counts as the first second of the next minute.
    if (f.hour > 23 || f.minute > 59 || f.second > 60) return std::nullopt;
    // Fields counts months from 0 and chrono counts them from 1, hence the added one.
    const year_month_day date{year{f.year}, month{static_cast<unsigned>(f.month + 1)},
                              day{static_cast<unsigned>(f.day)}};
    // Refuses days such as 0 or 31 February. This must come before the conversion to sys_days,
    // which would carry an excess day into the next month instead of failing.
    if (!date.ok()) return std::nullopt;
    const sys_days days{date};
    if (weekday{days}.c_encoding() != static_cast<unsigned>(f.weekday)) return std::nullopt;
    // For Sun, 06 Nov 1994 08:49:37 the day count is 9075, so 9075 * 86400 + 31777 = 784111777.
    // The day count is widened before multiplying to keep distant years from overflowing an int.
    return static_cast<std::int64_t>(days.time_since_epoch().count()) * 86400 + f.hour * 3600 +
           f.minute * 60 + f.second;
}

}  // namespace

std::optional<std::int64_t> ParseHttpDate(std::string_view text, int referenceYear) {
    std::optional<Fields> fields = ReadImfFixdate(text);
    // "Sunday, ..." does get past the short name "Sun" in the first reader, but then fails at the
    // comma and is read afresh here.
    if (!fields) fields = ReadRfc850(text, referenceYear);
    if (!fields) fields = ReadAsctime(text);
    if (!fields) return std::nullopt;
    // A text whose layout matched but whose values are impossible ends here with no result; the
    // other forms are not tried for it.
    return ToSeconds(*fields);
}

std::string FormatHttpDate(std::int64_t seconds) {
    // Rounds down for instants before 1970, where plain division would round towards zero. For -1
    // this gives day -1 and, below, second 86399 of it: 31 Dec 1969, 23:59:59.
    const std::int64_t dayCount = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const std::int64_t inDay = seconds - dayCount * 86400;
    const sys_days days{std::chrono::days{dayCount}};
    const year_month_day date{days};
    char text[64];
    // Passing data() to %s works because the table entries view whole string literals, which end
    // in a zero. With a four-digit year the text takes 29 characters.
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT",
                  kShortDays[weekday{days}.c_encoding()].data(), static_cast<unsigned>(date.day()),
                  kMonths[static_cast<unsigned>(date.month()) - 1].data(),
                  static_cast<int>(date.year()), static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return text;
}

}  // namespace ww::net
