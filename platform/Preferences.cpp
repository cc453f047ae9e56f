#include "platform/Preferences.h"

#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/Storage.h"

namespace ww::preferences {
namespace {

// What the file held: the ints by key, every other line as it was (a newer version's
// entries, comments), and whether the file may be rewritten at all.
struct Store {
    std::map<std::string, int> values;
    std::vector<std::string> otherLines;
    bool writable = true;
};

std::optional<Store>& Cache() {
    static std::optional<Store> cache;
    return cache;
}

std::filesystem::path FilePath() {
    return storage::ConfigFolder() / "preferences";
}

constexpr size_t kMaxFileBytes = 1 << 20;

Store& Values() {
    auto& cache = Cache();
    if (cache) return *cache;
    cache.emplace();
    std::string why;
    const auto text = storage::ReadTextFile(FilePath(), kMaxFileBytes, &why);
    if (!text) {
        // A file that is there but cannot be read is left alone: rewriting it would lose it.
        if (!why.empty()) {
            cache->writable = false;
            log::Warn("preferences in " + FilePath().string() +
                      " are not read and changes are not saved; move that file away to save them");
        }
        return *cache;
    }
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.rfind('=');
        int value = 0;
        if (eq != std::string::npos && eq != 0) {
            const char* begin = line.data() + eq + 1;
            const char* end = line.data() + line.size();
            auto [ptr, ec] = std::from_chars(begin, end, value);
            if (ec == std::errc{} && ptr == end) {
                cache->values[line.substr(0, eq)] = value;
                continue;
            }
        }
        if (!line.empty()) cache->otherLines.push_back(line);
    }
    return *cache;
}

void Write() {
    const Store& store = Values();
    if (!store.writable) return;
    std::string text;
    for (const auto& [key, value] : store.values) text += key + "=" + std::to_string(value) + "\n";
    for (const std::string& line : store.otherLines) {
        // An unreadable value of a key we now hold is replaced, not kept twice.
        const size_t eq = line.rfind('=');
        if (eq != std::string::npos && store.values.contains(line.substr(0, eq))) continue;
        text += line + "\n";
    }
    std::string error;
    if (!storage::WriteFileAtomic(FilePath(),
                                  {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                  &error)) {
        log::Warn("preferences not saved: " + error);
    }
}

}  // namespace

int GetInt(const std::string& key, int defaultValue) {
    const auto& values = Values().values;
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void SetInt(const std::string& key, int value) {
    if (key.empty() || key.find_first_of("=\n") != std::string::npos) {
        log::Warn("preference key not allowed: " + key);
        return;
    }
    Values().values[key] = value;
    Write();
}

bool HasKey(const std::string& key) {
    return Values().values.contains(key);
}

void Reload() {
    Cache().reset();
}

}  // namespace ww::preferences
