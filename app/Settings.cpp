#include "app/Settings.h"

#include <sstream>

#include "platform/Storage.h"

namespace ww {
namespace {
constexpr size_t kMaxBytes = 64 * 1024;
}  // namespace

Settings LoadSettings(const Options& options) {
    Settings settings;
    // A settings file that is too large or not a file is said in the log by the reader, and the
    // defaults hold.
    if (const auto text = storage::ReadTextFile(storage::ConfigFolder() / "settings", kMaxBytes)) {
        std::istringstream lines(*text);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t eq = line.find('=');
            if (eq == std::string::npos || line.starts_with('#')) continue;
            const std::string key = line.substr(0, eq);
            const std::string value = line.substr(eq + 1);
            if (key == "store-url")
                settings.storeUrl = value;
            else if (key == "clock-url")
                settings.clockUrl = value;
            else if (key == "consent")
                settings.consent = value;
        }
    }
    if (options.storeUrlGiven) settings.storeUrl = options.storeUrl;
    if (options.clockUrlGiven) settings.clockUrl = options.clockUrl;
    return settings;
}

}  // namespace ww
