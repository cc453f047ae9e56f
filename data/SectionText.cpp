/*
 * Turns section text into stages by splitting it into lines, cutting each line at its commas and
 * filling one word per line, with StageCount and ReadStages both rounding down to whole stages.
 */
#include "data/SectionText.h"

#include <algorithm>

#include "data/CatalogueAssets.h"

namespace ww::section_text {

std::vector<std::string> Lines(std::string_view text) {
    return SplitKeepingEmpty(std::string(text), '\n');
}

size_t StageCount(std::string_view text) {
    // The last line has no line feed after it, hence the 1: seven feeds make 8 lines and 2 stages.
    const size_t lines = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    return lines / kWordsPerStage;
}

std::vector<std::string> Fields(std::string_view line) {
    return SplitKeepingEmpty(std::string(line), ',');
}

std::string KoreanForm(std::string_view line) {
    return std::string(line.substr(0, line.find(',')));
}

size_t FillWord(WordData& word, std::string_view line) {
    const std::vector<std::string> fields = Fields(line);
    for (size_t f = 0; f < kFields; ++f) {
        word.*kWordFields[f] = f < fields.size() ? fields[f] : std::string();
    }
    return fields.size();
}

std::vector<Stage> ReadStages(std::string_view text, std::vector<size_t>* shortLines) {
    const std::vector<std::string> lines = Lines(text);
    std::vector<Stage> stages(lines.size() / kWordsPerStage);
    for (size_t s = 0; s < stages.size(); ++s) {
        stages[s].stageNumber = static_cast<int>(s);
        for (size_t k = 0; k < kWordsPerStage; ++k) {
            const size_t j = kWordsPerStage * s + k;
            // FillWord stands first in the condition so the word is filled even when shortLines is
            // null.
            if (FillWord(stages[s].words[k], lines[j]) < kFields && shortLines) {
                shortLines->push_back(j);
            }
        }
    }
    return stages;
}

}  // namespace ww::section_text
