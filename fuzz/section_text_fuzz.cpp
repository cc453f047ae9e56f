// Any section text builds a catalogue section without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/CatalogueAssets.h"
#include "data/DataBringer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto lines = ww::SplitKeepingEmpty(text, '\n');
    ww::WordData word;
    for (size_t i = 0; i + 4 <= lines.size() && i < 4096; ++i) ww::FillWord(word, lines[i]);
    return 0;
}
