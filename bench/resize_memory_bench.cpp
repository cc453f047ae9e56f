// Resident memory of the lobby in a window that is resized again and again: every cache keeps
// to its byte budget and a new size drops what only the old one used, so memory after 500
// resizes stays within 10 % of memory after 5. Reported as counters, in MiB. The window is
// SDL's dummy one unless a display is asked for with SDL_VIDEODRIVER.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/BenchFolder.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "render/Display.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace {

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void BM_ResidentMemoryOverResizes(benchmark::State& state) {
    using namespace ww;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    GameController::instance = nullptr;
    DataController::ResetInstance();
    audio::SetBackend(std::make_unique<SilentAudioBackend>());
    const auto folder = ww::bench::BenchFolder("resizes");
    storage::SetDataFolder(folder / "data");
    storage::SetConfigFolder(folder / "config");
    double afterFew = 0.0, afterMany = 0.0;
    std::size_t spriteBytes = 0, textBytes = 0;
    {
        std::string error;
        auto display = render::Display::OpenWindow(render::RendererChoice::Software, &error);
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
        for (int i = 0; i < 70; ++i) scene.Tick(1.0f / 30.0f);
        scene.FindComponent<UIManager>(true)->IntoGameLobby();
        int resizes = 0;
        // Sizes that do not repeat soon, as a hand dragging a window corner.
        auto resizeTo = [&](int w, int h) {
            SDL_SetWindowSize(display->Window(), w, h);
            display->PumpEvents(scene);
            for (int frame = 0; frame < 3; ++frame) {
                scene.Tick(1.0f / 30.0f);
                display->Draw(scene);
            }
        };
        auto resize = [&] {
            resizeTo(360 + (resizes * 37) % 900, 560 + (resizes * 53) % 700);
            ++resizes;
        };
        // Measured back at the starting size, so only what the resizes left behind counts; freed
        // memory goes back to the system first, so what counts is what is still held.
        auto measure = [&] {
            resizeTo(render::Display::kWindowWidth, render::Display::kWindowHeight);
            malloc_trim(0);
            return ResidentMiB();
        };
        for (auto _ : state) {
            while (resizes < 5) resize();
            afterFew = measure();
            while (resizes < 500) resize();
            afterMany = measure();
        }
        spriteBytes = display->Canvas().Sprites().Bytes();
        textBytes = display->Canvas().Texts().Bytes();
    }
    state.counters["rss_after_5_MiB"] = afterFew;
    state.counters["rss_after_500_MiB"] = afterMany;
    state.counters["growth_percent"] = afterFew > 0 ? 100.0 * (afterMany - afterFew) / afterFew : 0;
    state.counters["sprite_cache_MiB"] = static_cast<double>(spriteBytes) / (1 << 20);
    state.counters["text_cache_MiB"] = static_cast<double>(textBytes) / (1 << 20);
    GameController::instance = nullptr;
    DataController::ResetInstance();
    audio::SetBackend(nullptr);
}
BENCHMARK(BM_ResidentMemoryOverResizes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
