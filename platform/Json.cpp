/*
 * Parses JSON text into nlohmann values and reads them without throwing on a wrong type. Parse
 * first scans the brackets with WalkBrackets, and only text within the depth limit reaches the
 * library, whose exceptions become a message with a line number. ArrayItemLines reuses the same
 * scan to find where items start. The readers chain, because a failed Member or Item gives a null
 * value that the next reader turns into its own fallback.
 */
#include "platform/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ww::json {
namespace {

// Counts the newlines before `byte`, so lines start at 1; an offset past the end gives the last
// line.
size_t LineAt(std::string_view text, size_t byte) {
    const size_t end = std::min(byte, text.size());
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + end, '\n'));
}

// Walks the brackets outside strings; `visit(depth, line, c)` sees every opening and comma
// (depth before the bracket is counted). Stops and returns the line where the nesting first
// goes past kMaxDepth, or 0.
template <typename Visit>
size_t WalkBrackets(std::string_view text, Visit&& visit) {
    size_t line = 1;
    size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (c == '\n') ++line;
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // Any character that is not blank and not inside a string gets here, digits and opening
        // quotes included, so `visit` sees the number 12 twice and has to pick out the first
        // itself.
        visit(depth, line, c);
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return line;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket leaves the depth at 0 rather than wrapping the unsigned
            // count; rejecting such text is left to the parser.
            --depth;
        }
    }
    return 0;
}

// nlohmann's "[json.exception.parse_error.101] parse error at line 3, column 5: what" -> "what".
std::string Reason(const char* message) {
    const std::string text = message;
    const size_t column = text.find("column ");
    // Searching from "column " skips the position prefix; a message without it is cut at its first
    // ": ", and one without either is returned whole.
    const size_t colon = text.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

const Value& Null() {
    static const Value null;
    return null;
}

}  // namespace

std::optional<Value> Parse(std::string_view text, std::string* error) {
    auto fail = [&](size_t line, const std::string& what) -> std::optional<Value> {
        if (error) *error = "line " + std::to_string(line) + ": " + what;
        return std::nullopt;
    };
    if (const size_t line = WalkBrackets(text, [](size_t, size_t, char) {})) {
        return fail(line, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    try {
        return Value::parse(text);
    } catch (const Value::parse_error& e) {
        return fail(LineAt(text, e.byte == 0 ? 0 : e.byte - 1),
                    "not valid JSON: " + Reason(e.what()));
    } catch (const Value::exception& e) {
        return fail(1, std::string("not valid JSON: ") + Reason(e.what()));
    }
}

// An item is the first character at depth 1 after the opening bracket or a comma. "[\n1,\n{}\n]"
// gives 2 and 3: the inner brace is visited at depth 1 before it is counted, its closing one at
// depth 2.
std::vector<size_t> ArrayItemLines(std::string_view text) {
    std::vector<size_t> lines;
    bool expectItem = false;
    bool array = false;
    WalkBrackets(text, [&](size_t depth, size_t line, char c) {
        if (depth == 0 && c == '[') {
            array = true;
            expectItem = true;
            return;
        }
        if (depth != 1 || !array) return;
        if (c == ',') {
            // Commas inside nested values never reach this, being at depth 2 or more.
            expectItem = true;
        } else if (expectItem && c != ']') {
            lines.push_back(line);
            expectItem = false;
        }
    });
    return lines;
}

// The result refers into `object` or to the shared null, so it must not outlive `object`.
const Value& Member(const Value& object, std::string_view key) {
    if (!object.is_object()) return Null();
    const auto it = object.find(key);
    return it == object.end() ? Null() : *it;
}

const Value& Item(const Value& array, size_t index) {
    return array.is_array() && index < array.size() ? array[index] : Null();
}

const Value::array_t& Items(const Value& array) {
    static const Value::array_t none;
    return array.is_array() ? array.get_ref<const Value::array_t&>() : none;
}

const Value::object_t& Members(const Value& object) {
    static const Value::object_t none;
    return object.is_object() ? object.get_ref<const Value::object_t&>() : none;
}

std::string String(const Value& value, const std::string& fallback) {
    return value.is_string() ? value.get_ref<const std::string&>() : fallback;
}

double Number(const Value& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}

float Float(const Value& value, float fallback) {
    const double number = Number(value, fallback);
    // Past a float's range is no size or time any asset means.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return fallback;
    }
    return static_cast<float>(number);
}

int Int(const Value& value, int fallback) {
    const double number = Number(value, fallback);
    // Written as a negated range so that NaN, which fails both comparisons, also takes the
    // fallback; casting it to int would be undefined.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
        return fallback;
    }
    // Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. WholeNumber is the one that
    // refuses fractions.
    return static_cast<int>(number);
}

std::optional<int> WholeNumber(const Value& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // 3.0 is accepted as 3, while 3.5 differs from its truncated value and gives nothing.
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

}  // namespace ww::json
