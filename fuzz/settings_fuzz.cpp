// Any settings file gives two addresses (or none), never a crash; only web addresses open.
#include "app/Settings.h"
#include "fuzz/FuzzFolder.h"
#include "platform/Services.h"
#include "platform/Storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    ww::storage::SetConfigFolder(ww::fuzz::Folder() / "config");
    ww::fuzz::Write(ww::storage::ConfigFolder() / "settings", data, size);
    const ww::Settings settings = ww::LoadSettings(ww::Options{});
    static std::string opened;
    ww::services::SetUrlOpener([](const std::string& url) {
        opened = url;
        return true;
    });
    opened.clear();
    ww::services::OpenUrl(settings.storeUrl);
    if (!opened.empty() && !ww::services::IsWebAddress(opened)) __builtin_trap();
    return 0;
}
