// Resident memory of the lobby in a window that is resized again and again: every cache keeps
// to its byte budget and a new size drops what only the old one used, so memory after 500
// resizes stays within 10 % of memory after 5. Reported as counters, in MiB. The window is
// SDL's dummy one unless a display is asked for with SDL_VIDEODRIVER.
#include <malloc.h>

#include <cstdlib>

#include "bench/GameRun.h"
#include "bench/ResidentMemory.h"

namespace {

using ww::bench::ResidentMiB;

void BM_ResidentMemoryOverResizes(benchmark::State& state) {
    using namespace ww;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    double afterFew = 0.0, afterMany = 0.0;
    std::size_t spriteBytes = 0, textBytes = 0;
    {
        bench::GameRun run(state, "resizes", {.window = true});
        if (!run.Ready()) return;
        Scene& scene = run.scene();
        render::Display* display = &run.display();
        run.Run(70.0f / 30.0f);
        run.navigator().IntoGameLobby();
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
}
BENCHMARK(BM_ResidentMemoryOverResizes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
