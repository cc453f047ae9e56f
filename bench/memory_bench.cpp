// Resident memory of the game drawn offscreen: the lobby as the player meets it (past the start
// screen, left long enough for what only the start screen drew to be given back), with what the
// caches hold; then every font face in use: a word in each interface language, Korean, and an
// emoji. Reported as counters, in MiB.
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

void BM_ResidentMemoryLobby(benchmark::State& state) {
    using namespace ww;
    constexpr double kMiB = 1024.0 * 1024.0;
    const double before = ResidentMiB();
    double lobby = 0.0, sprites = 0.0, texts = 0.0, textBlocks = 0.0;
    {
        bench::GameRun run(state, "memory");
        if (!run.Ready()) return;
        run.Frames(2.5f);  // the start screen
        if (!run.Press("Canvas/StartPanel/EnterButton")) {
            state.SkipWithError("the lobby did not open");
            return;
        }
        for (auto _ : state) run.Frames(6.0f);
        lobby = ResidentMiB();
        auto& canvas = run.display().Canvas();
        sprites = static_cast<double>(canvas.Sprites().Bytes()) / kMiB;
        texts = static_cast<double>(canvas.Texts().Bytes()) / kMiB;
        textBlocks = static_cast<double>(canvas.Texts().Renderer().CachedBytes()) / kMiB;
    }
    state.counters["rss_before_MiB"] = before;
    state.counters["rss_lobby_MiB"] = lobby;
    state.counters["sprite_cache_MiB"] = sprites;
    state.counters["text_textures_MiB"] = texts;
    state.counters["text_renderer_MiB"] = textBlocks;
}
BENCHMARK(BM_ResidentMemoryLobby)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
