// Any translation table reads into rows of nine texts or problems, never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/NameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto table = ww::ParseTranslationTable(text, &problems);
    // One row at most per line.
    if (table.size() > static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1)
        __builtin_trap();
    return 0;
}
