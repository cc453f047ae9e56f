#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Settings.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "scene/GameScene.h"

namespace ww {

std::filesystem::path FindAssets(const Options& options) {
    if (!options.assets.empty()) return options.assets;
    return WW_SOURCE_ASSETS;
}

int RunGame(const Options& options) {
    if (!options.dataDir.empty()) storage::SetDataFolder(options.dataDir);
    if (!options.configDir.empty()) storage::SetConfigFolder(options.configDir);
    random::Seed(options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

    const Settings settings = LoadSettings(options);
    SceneSettings sceneSettings;
    sceneSettings.assets = FindAssets(options);
    sceneSettings.storeUrl = settings.storeUrl;
    sceneSettings.clockUrl = settings.clockUrl;

    Scene scene;
    std::string error;
    if (!BuildGameScene(scene, sceneSettings, &error)) {
        std::fprintf(stderr, "whiskerwords: %s\n", error.c_str());
        return 1;
    }
    scene.Load();

    const long frameLimit = options.frames.value_or(-1);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
        const double step = 1.0 / scene.TargetFrameRate();
        if (options.headless) {
            scene.Tick(static_cast<float>(step));
            continue;
        }
        const auto next = last + std::chrono::duration<double>(step);
        std::this_thread::sleep_until(next);
        const auto now = Clock::now();
        // A stall (a debugger, a suspended laptop) must not fast-forward the game.
        const double elapsed = std::min(0.1, std::chrono::duration<double>(now - last).count());
        last = now;
        scene.Tick(static_cast<float>(elapsed));
    }
    return 0;
}

}  // namespace ww
