#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/GameScene.h"
#include "support/TestEnv.h"
#include "ui/UIManager.h"

namespace ww::test {

// The real scene, built headless from the game's content: silent audio that records what it
// plays, a manual clock, a temporary data folder.
class Game {
  public:
    // `clockUrl` is the daily reward's clock: empty (off) or a server on 127.0.0.1.
    explicit Game(const TempFolders& folders, const std::string& languageCode = "en",
                  const std::string& clockUrl = "") {
        (void)folders;
        locale::OverrideLanguageCode(languageCode);
        GameController::instance = nullptr;
        DataController::ResetInstance();
        camera::SetScreenSize(600, 960);
        auto backend = std::make_unique<SilentAudioBackend>();
        audio = backend.get();
        audio::SetBackend(std::move(backend));
        scene = std::make_unique<Scene>();
        audio->clock = [s = scene.get()] { return s->Time().Now(); };
        SceneSettings settings;
        settings.assets = WW_SOURCE_ASSETS;
        settings.clockUrl = clockUrl;
        std::string error;
        built = BuildGameScene(*scene, settings, &error);
        EXPECT_TRUE(built) << error;
        scene->Load();
        hub = GameController::instance;
        records = DataController::GetInstance();
    }
    ~Game() {
        scene.reset();
        GameController::instance = nullptr;
        DataController::ResetInstance();
        audio::SetBackend(nullptr);
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 30.0f + 0.5f);
        for (int i = 0; i < frames; ++i) scene->Tick(1.0f / 30.0f);
    }
    Node* Find(const std::string& path) const { return scene->Root().Find(path); }
    Node& At(const std::string& path) const {
        Node* node = Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    bool Shown(const std::string& path) const {
        const Node* node = Find(path);
        return node && node->ActiveInHierarchy();
    }
    // Presses the button at the centre of the node through the hit test, as a finger would:
    // on screens that have finished changing (they take no taps meanwhile). False when something
    // else (or nothing pressable) is there.
    bool Tap(const std::string& path) {
        Settle();
        Node* node = Find(path);
        if (!node) return false;
        const Rect r = node->WorldRect();
        Button* hit = FindButtonAt(scene->Root(), {r.x + r.w / 2, r.y + r.h / 2});
        if (!hit || &hit->node() != node) return false;
        return hit->Press();
    }
    // Lets the screens finish changing, as a player waits to see the new one.
    void Settle() {
        for (int frame = 0; frame < 30 && ScreenComingIn(); ++frame) scene->Tick(1.0f / 30.0f);
    }
    bool ScreenComingIn() const {
        const UIManager* navigator = scene->FindComponent<UIManager>(true);
        return navigator && !navigator->TakesTaps();
    }
    std::vector<std::string> Played() const { return audio->PlayedClips(); }

    std::unique_ptr<Scene> scene;
    SilentAudioBackend* audio = nullptr;
    GameController* hub = nullptr;
    DataController* records = nullptr;
    bool built = false;
};

}  // namespace ww::test
