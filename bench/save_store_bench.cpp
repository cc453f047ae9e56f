// Save store costs: loading the progress keys of a catalogue of 20 sections of 5 stages
// against a plain open/read/close loop over the same files, and one save with its sync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "data/SaveSystem.h"
#include "platform/Storage.h"

namespace {

// The lambda runs on the first call only, so the data folder is set once and later calls just
// return the same path. A benchmark has to come through here before its first save or load,
// directly or by way of SavedKeys.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto f = ww::bench::BenchFolder("save-store");
        ww::storage::SetDataFolder(f);
        return f;
    }();
    return folder;
}

// Kept apart by type because ints and bools go through different SaveSystem calls.
struct Keys {
    std::vector<std::string> ints, bools;
};

Keys CatalogueKeys() {
    Keys keys;
    // Each section gives 2 + 5 * 2 = 12 int keys and 5 * 2 = 10 bool keys, such as SectionAopenID,
    // SectionA0Char and SectionA0CharRewarded, so sections A to T make 440 keys.
    for (int section = 0; section < 20; ++section) {
        const std::string n = "Section" + std::string(1, static_cast<char>('A' + section));
        keys.ints.push_back(n + "openID");
        keys.ints.push_back(n + "openCharID");
        for (int s = 0; s < 5; ++s) {
            keys.ints.push_back(n + std::to_string(s));
            keys.ints.push_back(n + std::to_string(s) + "Char");
            keys.bools.push_back(n + std::to_string(s) + "Rewarded");
            keys.bools.push_back(n + std::to_string(s) + "CharRewarded");
        }
    }
    return keys;
}

// Saves every key once, on first use, so both read benchmarks work on the same files whichever of
// them runs first.
const Keys& SavedKeys() {
    static const Keys keys = [] {
        Folder();
        Keys k = CatalogueKeys();
        for (const auto& key : k.ints) ww::SaveSystem::SaveInt(key, 2);
        for (const auto& key : k.bools) ww::SaveSystem::SaveBool(key, true);
        return k;
    }();
    return keys;
}

void BM_LoadCatalogueKeys(benchmark::State& state) {
    const Keys& keys = SavedKeys();
    for (auto _ : state) {
        int sum = 0;
        // The result is dereferenced directly, which relies on SavedKeys having saved this key.
        for (const auto& key : keys.ints) sum += ww::SaveSystem::LoadInt(key)->x0fj3c2;
        for (const auto& key : keys.bools) sum += ww::SaveSystem::LoadBool(key)->d09kjig;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["files"] = static_cast<double>(keys.ints.size() + keys.bools.size());
}
BENCHMARK(BM_LoadCatalogueKeys);

void BM_PlainOpenReadClose(benchmark::State& state) {
    const Keys& keys = SavedKeys();
    // Paths are built ahead of the timed loop, leaving only the system calls in it.
    std::vector<std::string> paths;
    for (const auto& key : keys.ints) paths.push_back(ww::SaveSystem::PathOf(key).string());
    for (const auto& key : keys.bools) paths.push_back(ww::SaveSystem::PathOf(key).string());
    char buffer[512];
    for (auto _ : state) {
        ssize_t total = 0;
        for (const auto& path : paths) {
            const int fd = ::open(path.c_str(), O_RDONLY);
            total += ::read(fd, buffer, sizeof buffer);
            ::close(fd);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PlainOpenReadClose);

void BM_SaveIntWithSync(benchmark::State& state) {
    Folder();
    int i = 0;
    for (auto _ : state) ww::SaveSystem::SaveInt("GoldFish", ++i);
}
// Waiting for a sync uses little CPU time, so wall time is what shows its cost.
BENCHMARK(BM_SaveIntWithSync)->UseRealTime();

}  // namespace
