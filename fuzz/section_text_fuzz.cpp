// Any section text reads into stages without crashing, the way the catalogue reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/SectionText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<size_t> shortLines;
    const auto stages = ww::section_text::ReadStages(text, &shortLines);
    if (stages.size() != ww::section_text::StageCount(text)) __builtin_trap();
    for (const std::string& line : ww::section_text::Lines(text)) {
        (void)ww::section_text::KoreanForm(line);
    }
    return 0;
}
