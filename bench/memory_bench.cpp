// Resident memory of the game drawn offscreen with every font face in use: the real scene, then
// a word in each interface language, Korean, and an emoji. Reported as counters, in MiB.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchFolder.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "render/Display.h"
#include "scene/GameScene.h"

namespace {

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void BM_ResidentMemoryAllFonts(benchmark::State& state) {
    using namespace ww;
    GameController::instance = nullptr;
    DataController::ResetInstance();
    audio::SetBackend(std::make_unique<SilentAudioBackend>());
    // A first launch of its own, away from the player's saves.
    const auto folder = ww::bench::BenchFolder("memory");
    storage::SetDataFolder(folder / "data");
    storage::SetConfigFolder(folder / "config");
    const double before = ResidentMiB();
    double afterScene = 0.0, afterFonts = 0.0;
    {
        std::string error;
        auto display = render::Display::OpenOffscreen(600, 960, &error);
        if (!display) {
            state.SkipWithError(error.c_str());
            return;
        }
        Scene scene;
        SceneSettings settings;
        settings.assets = WW_SOURCE_ASSETS;
        if (!BuildGameScene(scene, settings, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        scene.Load();
        display->Draw(scene);
        afterScene = ResidentMiB();
        const char* words[] = {"cat",     "猫 ねこ", "बिल्ली",  "گربه",   "貓", "die Katze",
                               "el gato", "le chat", "o gato", "고양이", "🐱"};
        for (auto _ : state) {
            for (int lang = 1; lang <= 9; ++lang) {
                for (bool bold : {false, true}) {
                    text::TextStyle style;
                    style.lang = static_cast<text::Language>(lang);
                    style.bold = bold;
                    for (const char* word : words) display->Canvas().Texts().Get(word, style);
                }
            }
        }
        afterFonts = ResidentMiB();
    }
    state.counters["rss_before_MiB"] = before;
    state.counters["rss_scene_MiB"] = afterScene;
    state.counters["rss_all_fonts_MiB"] = afterFonts;
    GameController::instance = nullptr;
    DataController::ResetInstance();
    audio::SetBackend(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ResidentMemoryAllFonts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
