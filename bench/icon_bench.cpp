// The icon file is read once at start-up and each icon drawn once per size it is shown at:
// what each of those costs.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "platform/Icon.h"
#include "platform/Storage.h"
#include "render/IconRaster.h"

namespace {

std::string IconFile() {
    return ww::storage::ReadTextFile(std::string(WW_SOURCE_ASSETS) + "/icons.json").value_or("");
}

void BM_ReadIconFile(benchmark::State& state) {
    const std::string text = IconFile();
    for (auto _ : state) benchmark::DoNotOptimize(ww::ParseIconSet(text));
}
BENCHMARK(BM_ReadIconFile);

// Every icon of the set drawn once at a side of state.range(0) pixels.
void BM_DrawEveryIcon(benchmark::State& state) {
    const auto icons = ww::ParseIconSet(IconFile());
    if (!icons) {
        state.SkipWithError("icons.json does not load");
        return;
    }
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (const std::string& name : icons->Names()) {
            SDL_FreeSurface(ww::render::RasterizeIcon(icons->Get(name), side, side));
        }
    }
    state.counters["icons"] = static_cast<double>(icons->Count());
}
BENCHMARK(BM_DrawEveryIcon)->Arg(32)->Arg(64)->Arg(128);

}  // namespace
