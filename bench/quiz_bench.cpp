// The quiz screen against the lobby in the game's own scene: one frame of each, side by side
// (the clock, every component, then drawing), and starting a stage (binding the section's board,
// filling the buttons) in each mode.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchFolder.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "quiz/InGameController.h"
#include "render/Display.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace {

using namespace ww;

// The game launched headless into a fresh data folder, in the lobby.
class GameRun {
  public:
    explicit GameRun(benchmark::State& state) : data_(ww::bench::BenchFolder("quiz")) {
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_ / "config");
        storage::SetDataFolder(data_);
        storage::SetConfigFolder(data_ / "config");
        GameController::instance = nullptr;
        DataController::ResetInstance();
        audio::SetBackend(std::make_unique<SilentAudioBackend>());
        std::string error;
        display_ = render::Display::OpenOffscreen(600, 960, &error);
        if (!display_) {
            state.SkipWithError(error.c_str());
            return;
        }
        camera::SetViewport({0, 0, 1, 1});
        scene_ = std::make_unique<Scene>();
        SceneSettings settings;
        settings.assets = WW_SOURCE_ASSETS;
        if (!BuildGameScene(*scene_, settings, &error)) {
            state.SkipWithError(error.c_str());
            scene_.reset();
            return;
        }
        scene_->Load();
        Run(2.1f);
        navigator_ = scene_->FindComponent<UIManager>(true);
        navigator_->IntoGameLobby();
        Run(1.0f);
        display_->Draw(*scene_);
    }
    ~GameRun() {
        scene_.reset();
        display_.reset();
        GameController::instance = nullptr;
        DataController::ResetInstance();
        audio::SetBackend(nullptr);
    }
    bool Ready() const { return scene_ != nullptr; }
    Scene& scene() { return *scene_; }
    render::Display& display() { return *display_; }
    UIManager& navigator() { return *navigator_; }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i) {
            scene_->Tick(1.0f / 30.0f);
        }
    }
    // The current stage: the given section's first, in the given mode.
    void ChooseStage(const std::string& section, int mode) {
        DataController& records = *DataController::GetInstance();
        if (records.modIndex != mode) records.ToggleModIndex();
        records.currentStageData = records.GetStageData(section);
        records.currentStage = &records.currentStageData->stages.front();
    }

  private:
    std::filesystem::path data_;
    std::unique_ptr<render::Display> display_;
    std::unique_ptr<Scene> scene_;
    UIManager* navigator_ = nullptr;
};

// One frame of the lobby at rest: its cat idles, the daily reward waits.
void BM_FrameOfTheLobby(benchmark::State& state) {
    GameRun run(state);
    if (!run.Ready()) return;
    for (auto _ : state) {
        run.scene().Tick(1.0f / 30.0f);
        run.display().Draw(run.scene());
    }
}
BENCHMARK(BM_FrameOfTheLobby)->Unit(benchmark::kMillisecond);

// One frame of the quiz while nobody presses anything: the board opens and closes every
// question, the cat types and reacts, the bar counts down; a stage that ends is started again,
// so every frame is a quiz frame. Argument: the mode.
void BM_FrameOfTheQuiz(benchmark::State& state) {
    GameRun run(state);
    if (!run.Ready()) return;
    run.ChooseStage("Vegetables", static_cast<int>(state.range(0)));
    run.navigator().OpenStage();
    GameController& hub = *GameController::instance;
    const Node& panel = *run.scene().Root().Find("Canvas/IngamePanel");
    for (auto _ : state) {
        if (!panel.ActiveSelf()) hub.RestartStage();
        run.scene().Tick(1.0f / 30.0f);
        run.display().Draw(run.scene());
    }
}
BENCHMARK(BM_FrameOfTheQuiz)->ArgName("letters")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the quiz while a question waits for its answer: the board rests, the cat
// idles, only the bar moves (the question is started again before it times out).
void BM_FrameOfAnOpenQuestion(benchmark::State& state) {
    GameRun run(state);
    if (!run.Ready()) return;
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
    GameRun run(state);
    if (!run.Ready()) return;
    run.ChooseStage("Vegetables", 0);
    run.navigator().OpenStage();
    GameController& hub = *GameController::instance;
    const Node& panel = *run.scene().Root().Find("Canvas/IngamePanel");
    for (auto _ : state) {
        if (!panel.ActiveSelf()) hub.RestartStage();
        run.scene().Tick(1.0f / 30.0f);
    }
}
BENCHMARK(BM_TickOfTheQuiz)->Unit(benchmark::kMillisecond);

// Starting a stage: the hub's start event, on which the quiz binds the section's board, draws
// the first question and fills its buttons (and the time bar shows full). Argument: the mode.
void BM_StartAStage(benchmark::State& state) {
    GameRun run(state);
    if (!run.Ready()) return;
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
