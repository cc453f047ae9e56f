#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The content's tab-separated tables (translations.tsv, minigame.txt, pictures.tsv), read in one
// place for the game's loader and the content checker: one row a line, numbered from 1, a
// closing carriage return taken off; the game skips empty lines.
namespace ww::table_text {

struct Row {
    size_t number = 0;            // the line number in the file
    std::string text;             // without its closing carriage return
    bool carriageReturn = false;  // the line held a carriage return anywhere
};

// Every line; a line feed that closes the last line adds no line.
std::vector<Row> Lines(std::string_view text);
// The lines the game reads: those that are not empty.
std::vector<Row> Rows(std::string_view text);
// The columns of a row, split at each tab, empty ones kept ("a\t\tb" is three).
std::vector<std::string> Columns(std::string_view row);

// A row of a two-column table: the key before the first tab and the value after it, the rest
// of the line (a second tab stays in the value).
struct Entry {
    std::string key;
    std::string value;
};
// Nothing for a row without a tab, which the game skips.
std::optional<Entry> EntryOf(std::string_view row);

}  // namespace ww::table_text
