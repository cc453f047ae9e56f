#include "app/Game.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app/Driver.h"
#include "app/Settings.h"
#include "core/CameraResolution.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Figure.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/WebClient.h"
#include "render/Display.h"
#include "render/SdlAudio.h"
#include "scene/GameScene.h"

namespace ww {
namespace {

// The longest the frame loop sleeps when nothing moves.
constexpr double kLongestSleepSeconds = 0.5;

// WW_STARTUP_TIMES=1 prints how long each step of the start-up took, for measuring.
class StartupClock {
  public:
    StartupClock() : enabled_(std::getenv("WW_STARTUP_TIMES") != nullptr) {}
    void Mark(const char* step) {
        if (!enabled_) return;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
                .count();
        std::fprintf(stderr, "startup: %-14s %7.1f ms\n", step, ms);
    }

  private:
    bool enabled_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

bool IsContentFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "sections", ec);
}

// The content: --assets; else beside the program (a portable folder), in the install prefix
// (bin/../share/whiskerwords/assets), or in the source tree above a build folder.
std::filesystem::path FindAssets(const Options& options, std::string* looked) {
    if (!options.assets.empty()) return options.assets;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path dir = program.parent_path();
    std::vector<std::filesystem::path> candidates = {
        dir / "assets", dir.parent_path() / "share" / "whiskerwords" / "assets"};
    for (std::filesystem::path up = dir; !up.empty() && up != up.root_path();
         up = up.parent_path()) {
        if (std::filesystem::exists(up / "CMakeLists.txt", ec)) {
            candidates.push_back(up / "assets");
            break;
        }
    }
    for (const auto& candidate : candidates) {
        if (IsContentFolder(candidate)) return candidate;
        *looked += (looked->empty() ? "" : ", ") + candidate.string();
    }
    return {};
}

class DisplayHost : public DriverHost {
  public:
    explicit DisplayHost(render::Display& display) : display_(display) {}
    bool Shot(Scene& scene, const std::filesystem::path& png, std::string* error) override {
        display_.Draw(scene);
        return display_.SaveScreenshot(png, error);
    }
    void Tap(Scene& scene, Vec2 canvasPoint) override { display_.Tap(scene, canvasPoint); }
    void Hover(Scene& scene, Vec2 canvasPoint) override { display_.Hover(scene, canvasPoint); }

  private:
    render::Display& display_;
};

// The mixer opens its device on a thread: the first frame does not wait for it. Returns the
// mixer while it is opening, for the frame loop to finish.
render::SdlMixerBackend* InstallAudio(bool headless) {
    if (headless) {
        audio::SetBackend(std::make_unique<SilentAudioBackend>());
        return nullptr;
    }
    auto sdl = render::SdlMixerBackend::OpenInBackground();
    render::SdlMixerBackend* opening = sdl.get();
    audio::SetBackend(std::move(sdl));
    return opening;
}

// Once the device is open or has failed: a failure is said once and the game runs silent.
void FinishAudio(render::SdlMixerBackend*& opening) {
    if (opening == nullptr || opening->FinishOpening()) return;
    if (!opening->IsOpen()) {
        log::Warn("no audio device (" + opening->Failure() + "); the game runs silent");
    }
    opening = nullptr;
}

}  // namespace

int RunGame(const Options& options) {
    StartupClock startup;
    if (!options.dataDir.empty()) storage::SetDataFolder(options.dataDir);
    if (!options.configDir.empty()) storage::SetConfigFolder(options.configDir);
    random::Seed(options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

    Driver driver;
    std::string error;
    if (!options.script.empty() && !driver.Load(options.script, &error)) {
        std::fprintf(stderr, "whiskerwords: %s\n", error.c_str());
        return 2;
    }

    SceneSettings sceneSettings;
    std::string looked;
    sceneSettings.assets = FindAssets(options, &looked);
    if (sceneSettings.assets.empty()) {
        std::fprintf(stderr,
                     "whiskerwords: cannot find the game's content (looked in %s); "
                     "name its folder with --assets DIR\n",
                     looked.c_str());
        return 1;
    }
    FigureLibrary figures;

    const render::RendererChoice renderer =
        options.renderer == "software" ? render::RendererChoice::Software
        : options.renderer == "gpu"    ? render::RendererChoice::Gpu
                                       : render::RendererChoice::Automatic;
    std::unique_ptr<render::Display> display =
        options.headless ? render::Display::OpenOffscreen(600, 960, &error)
                         : render::Display::OpenWindow(renderer, &error);
    if (!display) {
        std::fprintf(stderr, "whiskerwords: %s\n", error.c_str());
        if (!options.headless)
            std::fprintf(stderr, "whiskerwords: --headless runs without a window\n");
        return 1;
    }
    startup.Mark("display");
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    // The first frame, at game time 0, is the start fade's colour over everything: a window
    // shows it now, before the content is read, and the next frame is paced from this one.
    std::optional<Clock::time_point> shownAt;
    if (display->IsWindow()) {
        shownAt = Clock::now();
        camera::SetViewport(CameraResolution::FitViewport(static_cast<float>(display->WidthPx()),
                                                          static_cast<float>(display->HeightPx()),
                                                          Rect{0, 0, 1, 1}));
        display->ShowColour(StartColour());
        startup.Mark("shown");
    }
    // The figures are parsed on other threads while the rest of the content loads. Not sooner:
    // their allocations would slow SDL's start of the window, which is the larger part.
    figures.BeginLoading((sceneSettings.assets / "figures").string());
    render::SdlMixerBackend* audioOpening = InstallAudio(options.headless);
    startup.Mark("audio");

    const Settings settings = LoadSettings(options);
    display->SetIcon(sceneSettings.assets / "images" / "window-icon.png");
    sceneSettings.storeUrl = settings.storeUrl;
    sceneSettings.clockUrl = settings.clockUrl;
    sceneSettings.consent = settings.consent;

    int status = 0;
    {
        Scene scene;
        if (auto* silent = dynamic_cast<SilentAudioBackend*>(&audio::Backend())) {
            silent->clock = [&scene] { return scene.Time().Now(); };
        }
        if (!BuildGameScene(scene, sceneSettings, &error, &figures)) {
            std::fprintf(stderr, "whiskerwords: %s\n", error.c_str());
            return 1;
        }
        startup.Mark("scene built");
        scene.Load();
        startup.Mark("scene loaded");
        // Frames are paced from when each began, the first one too: it shows game time 0.
        auto last = Clock::now();
        if (shownAt) {
            last = *shownAt;
        } else {
            display->Draw(scene);
            startup.Mark("first frame");
        }

        DisplayHost host(*display);
        const bool scripted = !options.script.empty();
        const long frameLimit = options.frames.value_or(-1);
        for (long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
            // The web client's library is opened at its first poll: after the first real frame.
            if (frame > 0) net::PollWeb();
            // What the figures' parsing threads freed stays in their heaps until given back;
            // the wait after the start screen's first frame has time for it.
            if (frame == 1) malloc_trim(0);
            if (scripted) {
                const Driver::Status result = driver.Step(scene, &host);
                if (result == Driver::Status::Failed) {
                    std::fprintf(stderr, "whiskerwords: %s\n", driver.Error().c_str());
                    status = 1;
                    break;
                }
                if (result == Driver::Status::Finished) break;
            }
            const double step = 1.0 / scene.TargetFrameRate();
            if (options.headless) {
                scene.Tick(static_cast<float>(step));
                continue;
            }
            double dueIn = scene.NextDueIn();
            if (scripted)
                dueIn = std::min(dueIn, std::max(0.0, driver.DueAt() - scene.Time().Now()));
            double planned = step;
            if (frame == 0 && shownAt) {
                // The start colour has been on show while the content loaded: that was the
                // wait, and the start screen follows at once.
            } else if (dueIn > step) {
                // Nothing moves: sleep until input or the next due time. Pollers outside the
                // scene (a web reply) are looked at twice a second all the same.
                planned = std::min(dueIn, kLongestSleepSeconds);
                display->WaitForEvent(planned - Seconds(Clock::now() - last).count());
            } else {
                std::this_thread::sleep_until(last + Seconds(step));
            }
            const auto now = Clock::now();
            // A stall (a debugger, a suspended laptop) must not fast-forward the game.
            const double elapsed = std::min(planned + 0.1, Seconds(now - last).count());
            last = now;
            // The clock catches up before input is handled, so what a press starts counts
            // from now, not from before the sleep.
            scene.Tick(static_cast<float>(elapsed));
            if (!display->PumpEvents(scene)) break;
            FinishAudio(audioOpening);
            display->Draw(scene);
            // The fade makes the first frame all cream; this one shows the start screen.
            if (frame == 0) startup.Mark("start screen");
        }
    }
    audio::SetBackend(nullptr);
    return status;
}

}  // namespace ww
