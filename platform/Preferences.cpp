#include "platform/Preferences.h"

#include <charconv>
#include <map>
#include <optional>
#include <sstream>

#include "platform/Log.h"
#include "platform/Storage.h"

namespace ww::preferences {
namespace {

std::optional<std::map<std::string, int>>& Cache() {
    static std::optional<std::map<std::string, int>> cache;
    return cache;
}

std::filesystem::path FilePath() {
    return storage::ConfigFolder() / "preferences";
}

std::map<std::string, int>& Values() {
    auto& cache = Cache();
    if (cache) return *cache;
    cache.emplace();
    const auto text = storage::ReadTextFile(FilePath(), 1 << 20);
    if (!text) return *cache;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.rfind('=');
        if (eq == std::string::npos || eq == 0) continue;
        int value = 0;
        const char* begin = line.data() + eq + 1;
        const char* end = line.data() + line.size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc{} || ptr != end) continue;
        (*cache)[line.substr(0, eq)] = value;
    }
    return *cache;
}

void Write() {
    std::string text;
    for (const auto& [key, value] : Values()) text += key + "=" + std::to_string(value) + "\n";
    std::string error;
    if (!storage::WriteFileAtomic(FilePath(),
                                  {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                  &error)) {
        log::Warn("preferences not saved: " + error);
    }
}

}  // namespace

int GetInt(const std::string& key, int defaultValue) {
    const auto& values = Values();
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void SetInt(const std::string& key, int value) {
    if (key.empty() || key.find_first_of("=\n") != std::string::npos) {
        log::Warn("preference key not allowed: " + key);
        return;
    }
    Values()[key] = value;
    Write();
}

bool HasKey(const std::string& key) {
    return Values().contains(key);
}

void Reload() {
    Cache().reset();
}

}  // namespace ww::preferences
