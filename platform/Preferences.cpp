#include "platform/Preferences.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/Utf8.h"

namespace ww::preferences {
namespace {

// What the file held: the ints by key, every other line as it was (a newer version's
// entries, comments), and whether the file may be rewritten at all.
struct Store {
    std::map<std::string, int> values;
    std::vector<std::string> otherLines;
    bool writable = true;
    // Lines of a key whose value is no int, by key: a key the game asks for then takes its
    // default, and the log says so once.
    std::map<std::string, std::string> unreadable;
    // The file as it was read, kept while something in it could not be read, so that a copy
    // of it can be kept before anything saves over it.
    std::string asRead;
    bool copyKept = false;
};

std::optional<Store>& Cache() {
    static std::optional<Store> cache;
    return cache;
}

std::filesystem::path FilePath() {
    return storage::ConfigFolder() / "preferences";
}

constexpr size_t kMaxFileBytes = 1 << 20;

// A line as the log may show it: printable, and short.
std::string Shown(const std::string& line) {
    std::string shown;
    for (const char c : line.substr(0, 60)) {
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
    if (line.size() > 60) shown += "...";
    return utf8::IsValid(shown) ? shown : "(not text)";
}

bool IsText(const std::string& line) {
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F) return false;
    }
    return utf8::IsValid(line);
}

// Keeps the file as it was beside it, once, before a save can lose what could not be read
// (as damaged saves are kept); the words for the log.
std::string KeepCopy(Store& store) {
    std::filesystem::path copy = FilePath();
    copy += ".damaged";
    std::error_code ec;
    std::string error;
    if (!store.copyKept) {
        store.copyKept =
            std::filesystem::exists(copy, ec) ||
            storage::WriteFileAtomic(
                copy,
                {reinterpret_cast<const std::uint8_t*>(store.asRead.data()), store.asRead.size()},
                &error);
    }
    return store.copyKept ? "the file as it was is kept as " + copy.string()
                          : "the file as it was could not be kept (" + error + ")";
}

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
                      " are not read; the defaults are used and changes are not saved; move "
                      "that file away to save them");
        }
        return *cache;
    }
    std::istringstream lines(*text);
    std::string line;
    bool damaged = false;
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
            cache->unreadable[line.substr(0, eq)] = line;
        }
        if (!IsText(line)) damaged = true;
        if (!line.empty()) cache->otherLines.push_back(line);
    }
    if (damaged || !cache->unreadable.empty()) cache->asRead = *text;
    if (damaged) {
        log::Warn("preferences in " + FilePath().string() +
                  " hold bytes that are not text (the file is damaged); every preference that "
                  "cannot be read takes its default, and " +
                  KeepCopy(*cache));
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
    Store& store = Values();
    const auto it = store.values.find(key);
    if (it != store.values.end()) return it->second;
    const auto bad = store.unreadable.find(key);
    if (bad != store.unreadable.end()) {
        log::Warn("the preference " + Shown(key) + " in " + FilePath().string() +
                  " cannot be read (\"" + Shown(bad->second) + "\"); it takes its default, " +
                  std::to_string(defaultValue) + ", and " + KeepCopy(store));
        store.unreadable.erase(bad);  // said once
    }
    return defaultValue;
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
