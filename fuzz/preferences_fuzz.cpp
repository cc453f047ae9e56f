// Any preferences file reads as ints by key, and a rewrite keeps what it did not understand.
#include "fuzz/FuzzFolder.h"
#include "platform/Preferences.h"
#include "platform/Storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    ww::storage::SetConfigFolder(ww::fuzz::Folder() / "config");
    const auto file = ww::storage::ConfigFolder() / "preferences";
    ww::fuzz::Write(file, data, size);
    ww::preferences::Reload();
    const int music = ww::preferences::GetInt("IsBGM", 1);
    ww::preferences::SetInt("IsSFX", 0);
    ww::preferences::Reload();
    if (ww::preferences::GetInt("IsSFX", 1) != 0 && size <= (1u << 20)) __builtin_trap();
    if (ww::preferences::GetInt("IsBGM", 1) != music && size <= (1u << 20)) __builtin_trap();
    return 0;
}
