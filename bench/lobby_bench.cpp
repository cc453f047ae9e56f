// The lobby screens in the game's own scene, built from the real content: one lobby frame while
// its section buttons pop, and opening the whole-section word list of the largest section.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchFolder.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Widgets.h"
#include "render/Display.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace {

using namespace ww;

// The game launched headless into a fresh data folder and taken into the lobby.
class LobbyRun {
  public:
    explicit LobbyRun(benchmark::State& state) : data_(ww::bench::BenchFolder("lobby")) {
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
    ~LobbyRun() {
        scene_.reset();
        display_.reset();
        GameController::instance = nullptr;
        DataController::ResetInstance();
        audio::SetBackend(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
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

  private:
    std::filesystem::path data_;
    std::unique_ptr<render::Display> display_;
    std::unique_ptr<Scene> scene_;
    UIManager* navigator_ = nullptr;
};

// One frame of the lobby (the clock, every component, the tweens, then drawing) while the
// nine section buttons of the page pop, as after a page change; the pop is restarted before
// it ends, so every measured frame has nine popping buttons.
void BM_LobbyFrameWhileButtonsBubble(benchmark::State& state) {
    LobbyRun run(state);
    if (!run.Ready()) return;
    Node* sections = run.scene().Root().Find("Canvas/LobbyPanel/PagePanel/Sections");
    std::vector<Trigger*> shown;
    for (Trigger* trigger : sections->FindAllInChildren<Trigger>(false)) shown.push_back(trigger);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 8 == 0) {
            for (Trigger* trigger : shown) trigger->SetTrigger("Bubble");
        }
        run.scene().Tick(1.0f / 30.0f);
        run.display().Draw(run.scene());
    }
    state.counters["popping"] = static_cast<double>(shown.size());
}
BENCHMARK(BM_LobbyFrameWhileButtonsBubble)->Unit(benchmark::kMillisecond);

// The same frame without drawing: what the lobby's own logic costs.
void BM_LobbyTickWhileButtonsBubble(benchmark::State& state) {
    LobbyRun run(state);
    if (!run.Ready()) return;
    Node* sections = run.scene().Root().Find("Canvas/LobbyPanel/PagePanel/Sections");
    std::vector<Trigger*> shown = sections->FindAllInChildren<Trigger>(false);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 8 == 0) {
            for (Trigger* trigger : shown) trigger->SetTrigger("Bubble");
        }
        run.scene().Tick(1.0f / 30.0f);
    }
}
BENCHMARK(BM_LobbyTickWhileButtonsBubble)->Unit(benchmark::kMicrosecond);

// Opening the whole-section list of the largest section from its stage list: the navigator's
// open (the list fills every entry and moves to its top), then its first frame drawn. Closing
// it again is not measured.
void BM_OpenWholeSectionListOfTheLargestSection(benchmark::State& state) {
    LobbyRun run(state);
    if (!run.Ready()) return;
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
