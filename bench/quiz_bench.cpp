// The quiz screen against the lobby in the game's own scene: one frame of each, side by side
// (the clock, every component, then drawing), and starting a stage (binding the section's board,
// filling the buttons) in each mode.
#include <string>
#include <vector>

#include "bench/GameRun.h"
#include "quiz/InGameController.h"

namespace {

using namespace ww;
using ww::bench::GameRun;

// One frame of the lobby at rest: its cat idles, the daily reward waits.
void BM_FrameOfTheLobby(benchmark::State& state) {
    GameRun run(state, "quiz");
    if (!run.IntoLobby()) return;
    for (auto _ : state) {
        run.scene().Tick(1.0f / 30.0f);
        run.display().Draw(run.scene());
    }
}
BENCHMARK(BM_FrameOfTheLobby)->Unit(benchmark::kMillisecond);

// Frames of the quiz while nobody presses anything: the board opens and closes every
// question, the cat types and reacts, the bar counts down; a stage that ends is started again,
// so every frame is a quiz frame.
void QuizUnanswered(benchmark::State& state, int mode, bool draw) {
    GameRun run(state, "quiz");
    if (!run.IntoLobby()) return;
    run.ChooseStage("Vegetables", mode);
    run.navigator().OpenStage();
    GameController& hub = *GameController::instance;
    const Node& panel = *run.scene().Root().Find("Canvas/IngamePanel");
    for (auto _ : state) {
        if (!panel.ActiveSelf()) hub.RestartStage();
        run.scene().Tick(1.0f / 30.0f);
        if (draw) run.display().Draw(run.scene());
    }
}

// One whole frame, drawn. Argument: the mode.
void BM_FrameOfTheQuiz(benchmark::State& state) {
    QuizUnanswered(state, static_cast<int>(state.range(0)), true);
}
BENCHMARK(BM_FrameOfTheQuiz)->ArgName("letters")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the quiz while a question waits for its answer: the board rests, the cat
// idles, only the bar moves (the question is started again before it times out).
void BM_FrameOfAnOpenQuestion(benchmark::State& state) {
    GameRun run(state, "quiz");
    if (!run.IntoLobby()) return;
    run.ChooseStage("Vegetables", 0);
    run.navigator().OpenStage();
    auto* quiz = run.scene().Root().Find("Canvas/IngamePanel")->GetComponent<InGameController>();
    while (!quiz->IsAnswering()) run.scene().Tick(1.0f / 30.0f);
    run.Run(1.0f);
    for (auto _ : state) {
        if (quiz->quizWaitTime < 0.5f) quiz->quizWaitTime = 4.0f;
        run.scene().Tick(1.0f / 30.0f);
        run.display().Draw(run.scene());
    }
}
BENCHMARK(BM_FrameOfAnOpenQuestion)->Unit(benchmark::kMillisecond);

// The same quiz frame without drawing: what the quiz's own logic costs.
void BM_TickOfTheQuiz(benchmark::State& state) {
    QuizUnanswered(state, 0, false);
}
BENCHMARK(BM_TickOfTheQuiz)->Unit(benchmark::kMillisecond);

// Starting a stage: the hub's start event, on which the quiz binds the section's board, draws
// the first question and fills its buttons (and the time bar shows full). Argument: the mode.
void BM_StartAStage(benchmark::State& state) {
    GameRun run(state, "quiz");
    if (!run.IntoLobby()) return;
    run.ChooseStage("Vegetables", static_cast<int>(state.range(0)));
    run.navigator().OpenStage();
    GameController& hub = *GameController::instance;
    for (auto _ : state) hub.StartGame();
    const auto* quiz =
        run.scene().Root().Find("Canvas/IngamePanel")->GetComponent<InGameController>();
    state.counters["buttons"] = static_cast<double>(state.range(0) != 0 ? quiz->charGameSlots.size()
                                                                        : quiz->ingameSlots.size());
}
BENCHMARK(BM_StartAStage)->ArgName("letters")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
