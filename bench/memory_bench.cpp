// Resident memory of the game drawn offscreen with every font face in use: the real scene, then
// a word in each interface language, Korean, and an emoji. Reported as counters, in MiB.
#include "bench/GameRun.h"
#include "bench/ResidentMemory.h"

namespace {

using ww::bench::ResidentMiB;

void BM_ResidentMemoryAllFonts(benchmark::State& state) {
    using namespace ww;
    const double before = ResidentMiB();
    double afterScene = 0.0, afterFonts = 0.0;
    {
        // A first launch of its own, away from the player's saves.
        bench::GameRun run(state, "memory");
        if (!run.Ready()) return;
        run.display().Draw(run.scene());
        afterScene = ResidentMiB();
        const char* words[] = {"cat",     "猫 ねこ", "बिल्ली",  "گربه",   "貓", "die Katze",
                               "el gato", "le chat", "o gato", "고양이", "🐱"};
        for (auto _ : state) {
            for (int lang = 1; lang <= 9; ++lang) {
                for (bool bold : {false, true}) {
                    text::TextStyle style;
                    style.lang = static_cast<text::Language>(lang);
                    style.bold = bold;
                    for (const char* word : words) run.display().Canvas().Texts().Get(word, style);
                }
            }
        }
        afterFonts = ResidentMiB();
    }
    state.counters["rss_before_MiB"] = before;
    state.counters["rss_scene_MiB"] = afterScene;
    state.counters["rss_all_fonts_MiB"] = afterFonts;
}
BENCHMARK(BM_ResidentMemoryAllFonts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
