/*
 * Turns skin list text into one entry per array item, in order, keeping records of the wrong shape
 * instead of rejecting the whole list; an empty array gives an empty list.
 */
#include "platform/SkinList.h"

#include "platform/Json.h"

namespace ww::skins {

std::optional<std::vector<Entry>> ReadList(std::string_view text, std::string* error) {
    const auto doc = json::Parse(text, error);
    if (!doc) return std::nullopt;
    if (!doc->is_array()) {
        if (error) *error = "not a JSON array of skins";
        return std::nullopt;
    }
    const std::vector<size_t> lines = json::ArrayItemLines(text);
    std::vector<Entry> entries;
    for (size_t i = 0; i < doc->size(); ++i) {
        const json::Value& record = (*doc)[i];
        Entry entry;
        entry.isObject = record.is_object();
        entry.name = json::String(json::Member(record, "name"));
        entry.price = json::WholeNumber(json::Member(record, "price"));
        // Falls back to 0 without a matching line: with three items and two lines, the third entry
        // gets 0.
        entry.line = i < lines.size() ? lines[i] : 0;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace ww::skins
