// The lobby screens in the game's own scene, built from the real content: one lobby frame while
// its section buttons pop, and opening the whole-section word list of the largest section.
#include <string>
#include <vector>

#include "bench/GameRun.h"
#include "bench/fixed_frames.h"

namespace {

using namespace ww;
using ww::bench::GameRun;

// Frames of the lobby while the nine section buttons of the page pop, as after a page change;
// the pop is restarted before it ends, so every measured frame has nine popping buttons.
void LobbyWhileButtonsBubble(benchmark::State& state, bool draw) {
    GameRun run(state, "lobby");
    if (!run.IntoLobby()) return;
    Node* sections = run.scene().Root().Find("Canvas/LobbyPanel/PagePanel/Sections");
    const std::vector<Trigger*> shown = sections->FindAllInChildren<Trigger>(false);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 8 == 0) {
            for (Trigger* trigger : shown) trigger->SetTrigger("Bubble");
        }
        run.scene().Tick(1.0f / 30.0f);
        if (draw) run.display().Draw(run.scene());
    }
    state.counters["popping"] = static_cast<double>(shown.size());
}

// One whole frame: the clock, every component, the tweens, then drawing.
void BM_LobbyFrameWhileButtonsBubble(benchmark::State& state) {
    LobbyWhileButtonsBubble(state, true);
}
BENCHMARK(BM_LobbyFrameWhileButtonsBubble)
    ->Unit(benchmark::kMillisecond)
    ->Apply(ww::bench::FixedFrames);

// The same frame without drawing: what the lobby's own logic costs.
void BM_LobbyTickWhileButtonsBubble(benchmark::State& state) {
    LobbyWhileButtonsBubble(state, false);
}
BENCHMARK(BM_LobbyTickWhileButtonsBubble)->Unit(benchmark::kMicrosecond);

// Opening the whole-section list of the largest section from its stage list: the navigator's
// open (the list fills every entry and moves to its top), then its first frame drawn. Closing
// it again is not measured.
void BM_OpenWholeSectionListOfTheLargestSection(benchmark::State& state) {
    GameRun run(state, "lobby");
    if (!run.IntoLobby()) return;
    const DataController& records = *DataController::GetInstance();
    const StageData* largest = nullptr;
    for (const StageData* section : records.stageDatas) {
        if (!largest || section->stages.size() > largest->stages.size()) largest = section;
    }
    run.navigator().OpenSectionPanel(largest->sectionName);
    run.Run(0.5f);
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        run.navigator().OpenAllStudyPanel();
        if (draw) run.display().Draw(run.scene());
        state.PauseTiming();
        run.navigator().CloseAllStudyPanel();
        run.scene().Tick(1.1f);  // the open and close sounds end and give their objects back
        state.ResumeTiming();
    }
    state.counters["words"] = static_cast<double>(4 * largest->stages.size());
}
BENCHMARK(BM_OpenWholeSectionListOfTheLargestSection)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
