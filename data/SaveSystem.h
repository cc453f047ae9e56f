#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/Subscription.h"

namespace ww {

// The int record of the save files; its class and member names are part of the file format.
struct FVG3 {
    std::int32_t x0fj3c2 = 0;
    explicit FVG3(std::int32_t newInt) : x0fj3c2(newInt) {}
};

// The bool record of the save files.
struct F9XJ {
    bool d09kjig = false;
    explicit F9XJ(bool newState) : d09kjig(newState) {}
};

// One file per key in the data folder, named by the Base64 of the key's UTF-8 bytes, each
// holding one record. No cache: every load reads its file, every save rewrites it at once (a
// Listing only passes over files that are not there).
class SaveSystem {
  public:
    static constexpr const char* kLibraryName =
        "WhiskerWords, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // The largest save file: loads read up to it, and a save that would be larger is refused
    // (the old value stays), so nothing is saved that could not be loaded.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    static void SaveString(const std::string& nameKey, const std::string& newString);
    static std::optional<std::string> LoadString(const std::string& nameKey);
    static void SaveInt(const std::string& nameKey, int newInt);
    static std::optional<FVG3> LoadInt(const std::string& nameKey);
    static void SaveBool(const std::string& nameKey, bool newBool);
    static std::optional<F9XJ> LoadBool(const std::string& nameKey);

    static std::filesystem::path PathOf(const std::string& nameKey);
    // Fired after a save failed (the old value is kept).
    static HandlerList<>& SaveFailed();
    // Counts files opened by loads, for the benchmarks.
    static std::uint64_t LoadCount();

    // While one is alive, loads open only the files that one listing of the data folder found
    // (or that were saved since): loading every stage's four keys at start then opens the few
    // ever saved instead of trying each. A key without a file loads as before, as nothing. For
    // the game's thread, around a burst of loads; an inner one leaves the outer one in charge.
    class Listing {
      public:
        Listing();
        ~Listing();
        Listing(const Listing&) = delete;
        Listing& operator=(const Listing&) = delete;

      private:
        std::unordered_set<std::string> names_;
        bool inCharge_ = false;
    };
};

}  // namespace ww
