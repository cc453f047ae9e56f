// Start-up as the player waits for it: the scene built from the content folder, loaded, and its
// first frame drawn offscreen; with today's content and with ten times as many sections, words
// and clips. Ten times the content must cost less than twice the start-up: nothing at start
// may read every word's clip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/GameRun.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Hangul.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Utf8.h"
#include "render/Display.h"
#include "scene/GameScene.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The Hangul syllable that marks copy `copy` of a word (가, 각, 갂, ...).
std::string Mark(int copy) {
    std::string utf8;
    ww::utf8::Append(ww::hangul::kFirstSyllable + static_cast<char32_t>(copy), utf8);
    return utf8;
}

// The game's content with every section `times` times over: each copy's words carry a
// syllable of their own, with a clip and a picture of their own.
fs::path ScaledAssets(int times) {
    const fs::path source = WW_SOURCE_ASSETS;
    const fs::path folder = ww::bench::BenchFolder("assets-x" + std::to_string(times));
    if (fs::exists(folder / "translations.tsv")) return folder;
    for (const auto& entry : fs::directory_iterator(source)) {
        const std::string name = entry.path().filename().string();
        if (name == "sections" || name == "words" || name == "pictures.tsv") continue;
        fs::copy(entry.path(), folder / name, fs::copy_options::recursive);
    }
    fs::create_directories(folder / "sections");
    fs::create_directories(folder / "words");
    std::ofstream pictures(folder / "pictures.tsv", std::ios::binary);
    const std::string pictureLines = ReadAll(source / "pictures.tsv");
    std::vector<fs::path> sections;
    for (const auto& entry : fs::directory_iterator(source / "sections")) {
        sections.push_back(entry.path());
    }
    std::sort(sections.begin(), sections.end());
    int number = 1;
    for (int copy = 0; copy < times; ++copy) {
        const std::string mark = copy == 0 ? "" : Mark(copy);
        std::istringstream lines(pictureLines);
        for (std::string line; std::getline(lines, line);) {
            const auto tab = line.find('\t');
            if (tab != std::string::npos)
                pictures << line.substr(0, tab) << mark << line.substr(tab) << '\n';
        }
        for (const fs::path& section : sections) {
            const std::string stem = section.stem().string();
            const std::string name = stem.substr(stem.find('-') + 1);
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "%03d-", number++);
            std::ofstream out(folder / "sections" / (prefix + name + mark + ".txt"),
                              std::ios::binary);
            std::istringstream words(ReadAll(section));
            for (std::string line; std::getline(words, line);) {
                const auto comma = line.find(',');
                if (comma == std::string::npos) continue;
                const std::string korean = line.substr(0, comma);
                out << korean << mark << line.substr(comma) << '\n';
                const fs::path clip = source / "words" / (korean + ".ogg");
                if (fs::exists(clip)) {
                    fs::copy_file(clip, folder / "words" / (korean + mark + ".ogg"),
                                  fs::copy_options::skip_existing);
                }
            }
        }
    }
    return folder;
}

void StartUp(benchmark::State& state, const fs::path& assets) {
    using namespace ww;
    std::size_t words = 0;
    for (auto _ : state) {
        // Every launch is a first launch: the run's saves go with it.
        auto run = std::make_unique<bench::GameRun>(state, "startup-saves",
                                                    bench::GameRun::Options{.assets = assets});
        if (!run->Ready()) return;
        run->display().Draw(run->scene());
        // The player waits for the first frame, not for the game's end: taking the scene down
        // (and the saves with it) is not start-up.
        state.PauseTiming();
        words = 0;
        for (const StageData* section : DataController::GetInstance()->stageDatas) {
            words += 4 * section->stages.size();
        }
        run.reset();
        state.ResumeTiming();
    }
    state.counters["words"] = static_cast<double>(words);
}

void BM_StartUpTodaysContent(benchmark::State& state) {
    StartUp(state, WW_SOURCE_ASSETS);
}
BENCHMARK(BM_StartUpTodaysContent)->Unit(benchmark::kMillisecond);

void BM_StartUpTenTimesTheContent(benchmark::State& state) {
    StartUp(state, ScaledAssets(10));
}
BENCHMARK(BM_StartUpTenTimesTheContent)->Unit(benchmark::kMillisecond);

}  // namespace
