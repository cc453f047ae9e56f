/*
 * Finds interface texts in a table parsed from tab-separated lines. Until Start has fetched the
 * hub, lookups use language 1, the key column.
 */
#include "core/NameManager.h"

#include "core/GameController.h"
#include "data/TableText.h"

namespace ww {

void NameManager::Start() {
    gcInstance = GameController::instance;
}

std::string NameManager::FindNameData(const std::string& newName) const {
    const int lang = gcInstance ? gcInstance->lang : 1;
    for (const NameData& entry : nameDatas) {
        if (entry.stringKey[0] != newName) continue;
        // The key is known here, so it shows as itself without being recorded as missing.
        if (lang < 1 || lang > 9) return newName;
        // Languages count from 1 and columns from 0: language 9 reads column 8.
        return entry.stringKey[static_cast<size_t>(lang - 1)];
    }
    missingKeys_.insert(newName);
    return newName;
}

std::vector<NameData> ParseTranslationTable(const std::string& text,
                                            std::vector<std::string>* problems) {
    std::vector<NameData> table;
    for (const table_text::Row& row : table_text::Rows(text)) {
        const std::vector<std::string> columns = table_text::Columns(row.text);
        NameData entry;
        for (size_t c = 0; c < entry.stringKey.size(); ++c)
            entry.stringKey[c] = c < columns.size() ? columns[c] : columns[0];
        // Lines with more than nine columns are reported as well; the extra ones are dropped.
        if (columns.size() != entry.stringKey.size() && problems) {
            problems->push_back("line " + std::to_string(row.number) + " (" + entry.stringKey[0] +
                                ") has " + std::to_string(columns.size()) + " columns, not 9");
        }
        table.push_back(std::move(entry));
    }
    return table;
}

}  // namespace ww
