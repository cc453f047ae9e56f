#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ww::skins {

// One record of the skin list as written: the game and the content checker read the same.
struct Entry {
    bool isObject = false;
    std::string name;          // empty when missing or not text
    std::optional<int> price;  // a whole number of gold fish, or nothing
    size_t line = 0;           // where the record starts in the file
};

// The skin list: a JSON array of {"name": text, "price": whole number}. Nothing, with `error`
// saying what (from "line N: " where it is one place), when the text is not JSON or not an
// array.
std::optional<std::vector<Entry>> ReadList(std::string_view text, std::string* error = nullptr);

}  // namespace ww::skins
