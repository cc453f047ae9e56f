#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench/BenchFolder.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Widgets.h"
#include "render/Display.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace ww::bench {

// The game's own scene, built from a content folder and loaded, drawn offscreen (or in SDL's
// window), with silent audio and a fresh data folder of its own: every run is a first launch
// and leaves nothing behind. A set-up that fails skips the benchmark with the reason.
class GameRun {
  public:
    struct Options {
        std::filesystem::path assets = WW_SOURCE_ASSETS;
        bool window = false;  // SDL's window with the software renderer instead of offscreen
    };

    GameRun(benchmark::State& state, const std::string& folder) : GameRun(state, folder, {}) {}
    GameRun(benchmark::State& state, const std::string& folder, const Options& options)
        : folder_(BenchFolder(folder)) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        std::filesystem::create_directories(folder_ / "data");
        std::filesystem::create_directories(folder_ / "config");
        storage::SetDataFolder(folder_ / "data");
        storage::SetConfigFolder(folder_ / "config");
        GameController::instance = nullptr;
        DataController::ResetInstance();
        audio::SetBackend(std::make_unique<SilentAudioBackend>());
        std::string error;
        display_ = options.window
                       ? render::Display::OpenWindow(render::RendererChoice::Software, &error)
                       : render::Display::OpenOffscreen(600, 960, &error);
        if (!display_) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (!options.window) camera::SetViewport({0, 0, 1, 1});
        scene_ = std::make_unique<Scene>();
        SceneSettings settings;
        settings.assets = options.assets;
        if (!BuildGameScene(*scene_, settings, &error)) {
            state.SkipWithError(error.c_str());
            scene_.reset();
            return;
        }
        scene_->Load();
        navigator_ = scene_->FindComponent<UIManager>(true);
    }
    ~GameRun() {
        scene_.reset();
        display_.reset();
        GameController::instance = nullptr;
        DataController::ResetInstance();
        audio::SetBackend(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool Ready() const { return scene_ != nullptr; }
    Scene& scene() { return *scene_; }
    render::Display& display() { return *display_; }
    UIManager& navigator() { return *navigator_; }

    // The clock and every component, `seconds` long at 30 frames a second, nothing drawn.
    void Run(float seconds) {
        for (int i = 0; i < FrameCount(seconds); ++i) scene_->Tick(1.0f / 30.0f);
    }
    // One frame as the window shows it: the clock, every component, then drawing.
    void Frame() {
        scene_->Tick(1.0f / 30.0f);
        display_->Draw(*scene_);
    }
    void Frames(float seconds) {
        for (int i = 0; i < FrameCount(seconds); ++i) Frame();
    }
    // Past the start screen into the lobby, settled and drawn once.
    bool IntoLobby() {
        if (!Ready()) return false;
        Run(2.1f);
        navigator_->IntoGameLobby();
        Run(1.0f);
        display_->Draw(*scene_);
        return true;
    }
    bool Press(const std::string& path) {
        Node* node = scene_->Root().Find(path);
        Button* button = node ? node->GetComponent<Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    // How many pixels the last frame drew again.
    double DrawnPixels() const {
        double pixels = 0;
        for (const SDL_Rect& r : display_->Canvas().Damage()) pixels += double(r.w) * r.h;
        return pixels;
    }
    const StageData& FirstSection() const {
        return *DataController::GetInstance()->stageDatas.front();
    }
    // The current stage: the given section's first, in the given mode.
    void ChooseStage(const std::string& section, int mode) {
        DataController& records = *DataController::GetInstance();
        if (records.modIndex != mode) records.ToggleModIndex();
        records.currentStageData = records.GetStageData(section);
        records.currentStage = &records.currentStageData->stages.front();
    }

  private:
    static int FrameCount(float seconds) { return static_cast<int>(seconds * 30.0f + 0.5f); }

    std::filesystem::path folder_;
    std::unique_ptr<render::Display> display_;
    std::unique_ptr<Scene> scene_;
    UIManager* navigator_ = nullptr;
};

}  // namespace ww::bench
