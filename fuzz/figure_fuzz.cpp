// Any figure or skin list text gives an asset or a refusal, never a crash or a deep recursion.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Figure.h"
#include "platform/SkinList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!ww::ParseFigureAsset(text, &error) && error.empty()) __builtin_trap();
    error.clear();
    if (!ww::skins::ReadList(text, &error) && error.empty()) __builtin_trap();
    return 0;
}
