// Any icon file text gives an icon set or a refusal with a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Icon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto set = ww::ParseIconSet(text, &error);
    if (!set && error.empty()) __builtin_trap();
    if (set) {
        for (const std::string& name : set->Names()) {
            if (!set->Find(name) || (*set->Find(name))->parts.empty()) __builtin_trap();
        }
    }
    return 0;
}
