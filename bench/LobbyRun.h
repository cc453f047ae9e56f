/*
 * Sets up the whole game around process-wide state (storage folders, controller singletons, the
 * audio backend) so that a benchmark can drive it tick by tick without a window. The constructor
 * opens an offscreen display, builds and loads the scene, ticks it into the lobby and draws it
 * once. A failed display or scene marks the benchmark as skipped and leaves no scene, so callers
 * must test Ready() before using the accessors. Because that state is shared, two of these must
 * not be alive at once.
 */
#pragma once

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

namespace ww::bench {

// The game launched headless into a fresh data folder and taken into the lobby.
class LobbyRun {
  public:
    LobbyRun(benchmark::State& state, const std::string& folder)
        : data_(ww::bench::BenchFolder(folder)) {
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
    // The scene goes first, so nothing in it outlives the display or the singletons. The error
    // code keeps a failed removal from throwing out of the destructor.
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
    // Time is rounded to whole ticks of 1/30 s: 2.1 s gives 63.5, cut to 63 ticks. Nothing is
    // drawn.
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
        // Points into the section's own list, which must hold at least one stage.
        records.currentStage = &records.currentStageData->stages.front();
    }

  private:
    std::filesystem::path data_;
    std::unique_ptr<render::Display> display_;
    std::unique_ptr<Scene> scene_;
    UIManager* navigator_ = nullptr;
};

}  // namespace ww::bench
