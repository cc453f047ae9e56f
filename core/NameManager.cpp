#include "core/NameManager.h"

#include "core/GameController.h"

namespace ww {

void NameManager::Start() {
    gcInstance = GameController::instance;
}

std::string NameManager::FindNameData(const std::string& newName) const {
    const int lang = gcInstance ? gcInstance->lang : 1;
    for (const NameData& entry : nameDatas) {
        if (entry.stringKey[0] != newName) continue;
        if (lang < 1 || lang > 9) return newName;
        return entry.stringKey[static_cast<size_t>(lang - 1)];
    }
    missingKeys_.insert(newName);
    return newName;
}

std::vector<NameData> ParseTranslationTable(const std::string& text,
                                            std::vector<std::string>* problems) {
    std::vector<NameData> table;
    size_t lineStart = 0;
    int lineNumber = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        std::string line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        NameData entry;
        size_t column = 0;
        size_t fieldStart = 0;
        for (;;) {
            const size_t tab = line.find('\t', fieldStart);
            const std::string field = line.substr(
                fieldStart, tab == std::string::npos ? std::string::npos : tab - fieldStart);
            if (column < entry.stringKey.size()) entry.stringKey[column] = field;
            ++column;
            if (tab == std::string::npos) break;
            fieldStart = tab + 1;
        }
        if (column != entry.stringKey.size() && problems) {
            problems->push_back("line " + std::to_string(lineNumber) + " (" + entry.stringKey[0] +
                                ") has " + std::to_string(column) + " columns, not 9");
        }
        for (size_t c = column; c < entry.stringKey.size(); ++c)
            entry.stringKey[c] = entry.stringKey[0];
        table.push_back(std::move(entry));
    }
    return table;
}

}  // namespace ww
