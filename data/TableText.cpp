/*
 * Cuts table text into numbered rows and rows into cells: Lines does the cutting, Rows filters
 * what it returns, and Columns and EntryOf each take one row's text.
 */
#include "data/TableText.h"

#include "data/CatalogueAssets.h"

namespace ww::table_text {

std::vector<Row> Lines(std::string_view text) {
    std::vector<Row> lines;
    if (text.empty()) return lines;
    std::vector<std::string> pieces = SplitKeepingEmpty(std::string(text), '\n');
    if (text.back() == '\n') pieces.pop_back();
    lines.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        Row row;
        row.number = i + 1;
        // Searched before the closing one is cut off, or a line ending in "\r\n" would report
        // none.
        row.carriageReturn = pieces[i].find('\r') != std::string::npos;
        if (!pieces[i].empty() && pieces[i].back() == '\r') pieces[i].pop_back();
        row.text = std::move(pieces[i]);
        lines.push_back(std::move(row));
    }
    return lines;
}

std::vector<Row> Rows(std::string_view text) {
    std::vector<Row> rows = Lines(text);
    // Filtering after numbering keeps the file's line numbers: "a\n\nb" gives rows 1 and 3.
    std::erase_if(rows, [](const Row& row) { return row.text.empty(); });
    return rows;
}

std::vector<std::string> Columns(std::string_view row) {
    return SplitKeepingEmpty(std::string(row), '\t');
}

std::optional<Entry> EntryOf(std::string_view row) {
    const size_t tab = row.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    return Entry{std::string(row.substr(0, tab)), std::string(row.substr(tab + 1))};
}

}  // namespace ww::table_text
