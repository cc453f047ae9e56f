// One frame of each screen of the game as the window draws it: the clock, every component and
// the retained drawing through the same painter (only what changed is drawn). Each screen is
// opened the way the player opens it and left to settle first. "drawn_kpx" is how many
// thousand pixels a frame drew again: 0 on a screen where nothing moves.
#include <functional>
#include <string>

#include "bench/GameRun.h"
#include "bench/fixed_frames.h"

namespace {

using namespace ww;
using ww::bench::GameRun;

// Opens a screen and measures its frames; `each` runs before every measured frame.
void Screen(benchmark::State& state, const std::function<bool(GameRun&)>& open,
            const std::function<void(GameRun&)>& each = {}) {
    GameRun run(state, "screens");
    if (!run.Ready()) return;
    run.Frames(2.1f);
    if (!open(run)) {
        state.SkipWithError("the screen did not open");
        return;
    }
    run.Frames(1.5f);
    double drawn = 0;
    for (auto _ : state) {
        if (each) each(run);
        run.Frame();
        drawn += run.DrawnPixels();
    }
    state.counters["drawn_kpx"] =
        benchmark::Counter(drawn / 1000.0, benchmark::Counter::kAvgIterations);
    // What the sprite cache holds once the screen has played a while.
    const render::SpriteCache& sprites = run.display().Canvas().Sprites();
    state.counters["sprites"] = static_cast<double>(sprites.Count());
    state.counters["sprite_MiB"] = static_cast<double>(sprites.Bytes()) / (1 << 20);
}

bool IntoLobby(GameRun& run) {
    return run.Press("Canvas/StartPanel/EnterButton");
}
bool IntoStageList(GameRun& run) {
    if (!IntoLobby(run)) return false;
    run.Frames(1.0f);
    run.navigator().OpenSectionPanel(run.FirstSection().sectionName);
    return true;
}
bool IntoStudyList(GameRun& run) {
    if (!IntoStageList(run)) return false;
    run.Frames(0.5f);
    return run.Press("Canvas/SectionPanel/Stages/Stage0");
}
bool IntoWordList(GameRun& run) {
    if (!IntoStageList(run)) return false;
    run.Frames(0.5f);
    run.navigator().OpenAllStudyPanel();
    return true;
}
bool IntoQuiz(GameRun& run) {
    if (!IntoStudyList(run)) return false;
    run.Frames(0.5f);
    return run.Press("Canvas/StudyPanel/PlayButton");
}
bool Opens(GameRun& run, void (UIManager::*open)()) {
    if (!IntoLobby(run)) return false;
    run.Frames(1.0f);
    (run.navigator().*open)();
    return true;
}

void BM_FrameStartScreen(benchmark::State& state) {
    Screen(state, [](GameRun&) { return true; });
}
void BM_FrameLobby(benchmark::State& state) {
    Screen(state, IntoLobby);
}
void BM_FrameStageList(benchmark::State& state) {
    Screen(state, IntoStageList);
}
void BM_FrameStudyList(benchmark::State& state) {
    Screen(state, IntoStudyList);
}
void BM_FrameWordListStill(benchmark::State& state) {
    Screen(state, IntoWordList);
}
void BM_FrameWordListScrolling(benchmark::State& state) {
    float y = 0.0f;
    Screen(state, IntoWordList, [&y](GameRun& run) {
        Node* list = run.scene().Root().Find("Canvas/AllStudyPanel/List");
        ScrollView* scroll = list ? list->GetComponent<ScrollView>() : nullptr;
        if (scroll == nullptr) return;
        // A finger's steady drag, down the list and back to the top.
        y = y > 3000.0f ? 0.0f : y + 25.0f;
        scroll->SetContentPosition({0.0f, y});
    });
}
void BM_FrameQuiz(benchmark::State& state) {
    Screen(state, IntoQuiz);
}
void BM_FrameOptions(benchmark::State& state) {
    Screen(state, [](GameRun& run) { return Opens(run, &UIManager::OpenOptionPanel); });
}
void BM_FrameCatHouse(benchmark::State& state) {
    Screen(state, [](GameRun& run) { return Opens(run, &UIManager::OpenHousePanel); });
}
void BM_FrameAchievements(benchmark::State& state) {
    Screen(state, [](GameRun& run) { return Opens(run, &UIManager::OpenArchivementPanel); });
}
void BM_FrameMiniGame(benchmark::State& state) {
    Screen(state, [](GameRun& run) { return Opens(run, &UIManager::OpenMiniGamePanel); });
}
BENCHMARK(BM_FrameStartScreen)->Unit(benchmark::kMillisecond)->Apply(ww::bench::FixedFrames);
BENCHMARK(BM_FrameLobby)->Unit(benchmark::kMillisecond)->Apply(ww::bench::FixedFrames);
BENCHMARK(BM_FrameStageList)->Unit(benchmark::kMillisecond)->Apply(ww::bench::FixedFrames);
BENCHMARK(BM_FrameStudyList)->Unit(benchmark::kMillisecond)->Apply(ww::bench::FixedFrames);
BENCHMARK(BM_FrameWordListStill)->Unit(benchmark::kMillisecond)->Apply(ww::bench::FixedFrames);
BENCHMARK(BM_FrameWordListScrolling)->Unit(benchmark::kMillisecond)->Apply(ww::bench::FixedFrames);
BENCHMARK(BM_FrameQuiz)->Unit(benchmark::kMillisecond)->Apply(ww::bench::FixedFrames);
BENCHMARK(BM_FrameOptions)->Unit(benchmark::kMillisecond)->Apply(ww::bench::FixedFrames);
BENCHMARK(BM_FrameCatHouse)->Unit(benchmark::kMillisecond)->Apply(ww::bench::FixedFrames);
BENCHMARK(BM_FrameAchievements)->Unit(benchmark::kMillisecond)->Apply(ww::bench::FixedFrames);
BENCHMARK(BM_FrameMiniGame)->Unit(benchmark::kMillisecond)->Apply(ww::bench::FixedFrames);

}  // namespace
