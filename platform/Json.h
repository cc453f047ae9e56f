#pragma once

// JSON for the seam and the app only (game code never sees it): nlohmann-json, read through a
// parse that refuses deep nesting before it builds anything, and reads that fall back instead
// of throwing.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ww::json {

using Value = nlohmann::json;

// Deeper than any asset file goes; a file nested far deeper is refused, not walked.
inline constexpr size_t kMaxDepth = 64;

// The value, or nothing with `error` saying "line N: what".
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);
// The line on which each element of the top-level array starts (none when the text is not an
// array), for messages that point into the file.
std::vector<size_t> ArrayItemLines(std::string_view text);

// Reads that never throw: a missing member or item, or one of another type, gives the
// fallback (a null value, an empty list, the given default).
const Value& Member(const Value& object, std::string_view key);
const Value& Item(const Value& array, size_t index);
const Value::array_t& Items(const Value& array);
const Value::object_t& Members(const Value& object);
std::string String(const Value& value, const std::string& fallback = "");
double Number(const Value& value, double fallback = 0.0);
float Float(const Value& value, float fallback = 0.0f);
int Int(const Value& value, int fallback = 0);
// A number without a fraction that fits an int.
std::optional<int> WholeNumber(const Value& value);

}  // namespace ww::json
