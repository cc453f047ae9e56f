/*
 * Opens real SDL windows, draws small scenes into them and reads the pixels back, then checks
 * separately where the compose cache folder goes. The window tests share the global camera state:
 * each saves the viewport and screen size before it opens a window, which changes them, and puts
 * them back once the display is gone. A resize takes effect only when events are pumped, so a test
 * sets the size, pumps, and then draws or reads. The cache test needs no window, only an
 * environment lookup and a temporary home folder.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CameraResolution.h"
#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "render/ComposeCache.h"
#include "render/Display.h"

namespace ww::render {
namespace {

// The window path under SDL's dummy video driver: no screen, the same code as on a desktop.
TEST(WindowDisplay, DrawsReadsBackAndFollowsResizes) {
    // The last argument 0 keeps a driver that is already chosen in the environment, so the test
    // can also be run on a real screen. It must come before the window opens, when SDL picks its
    // driver.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const Rect savedViewport = camera::Viewport();
    const int savedWidth = camera::ScreenWidth(), savedHeight = camera::ScreenHeight();
    std::string error;
    auto display = Display::OpenWindow(&error);
    // A machine that can't open a window skips the test, with the reason, and does not fail it.
    if (!display) GTEST_SKIP() << "no window here: " << error;
    EXPECT_TRUE(display->IsWindow());
    EXPECT_EQ(display->WidthPx(), Display::kWindowWidth);
    EXPECT_EQ(display->HeightPx(), Display::kWindowHeight);
    EXPECT_EQ(camera::ScreenWidth(), Display::kWindowWidth);
    EXPECT_EQ(camera::ScreenHeight(), Display::kWindowHeight);

    // Uses the whole window, so no bands shift the pixel positions checked below.
    camera::SetViewport({0, 0, 1, 1});
    Scene scene;
    scene.Root().size = {camera::kCanvasWidth, camera::kCanvasHeight};
    scene.Root().pivot = {0, 0};
    Node& box = scene.Root().AddChild("Box");
    box.anchor = box.pivot = {0, 0};
    box.size = {500, 1600};
    box.AddComponent<Picture>().sprite = Sprite::Box("green", Color{0, 1, 0, 1}, 0.0f);
    display->Draw(scene);
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(display->ReadPixels(&pixels, &error)) << error;
    // Pixel x, y is at y * width + x: row 480 in a window 600 wide, column 100 inside the box and
    // column 500 to the right of it. The mask drops the alpha byte, leaving green and black.
    EXPECT_EQ(pixels[480 * 600 + 100] & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(pixels[480 * 600 + 500] & 0xFFFFFFu, 0u);

    int resizes = 0;
    const Subscription token = camera::ScreenResized().Subscribe([&resizes] { ++resizes; });
    {
        // SDL reports the new size as an event. The camera and its subscribers hear of it in
        // PumpEvents, and exactly once.
        SDL_SetWindowSize(display->Window(), 750, 1000);
        EXPECT_TRUE(display->PumpEvents(scene));
        EXPECT_EQ(camera::ScreenWidth(), 750);
        EXPECT_EQ(camera::ScreenHeight(), 1000);
        EXPECT_EQ(resizes, 1);
        display->Draw(scene);
        ASSERT_TRUE(display->ReadPixels(&pixels, &error)) << error;
        // The buffer still held the pixels of the old size, so this also shows that ReadPixels
        // fits it to the new one.
        EXPECT_EQ(pixels.size(), size_t{750} * 1000);
    }

    display.reset();
    EXPECT_FALSE(services::OpenUrl("https://example.org/"));  // the opener left with the window
    camera::SetViewport(savedViewport);
    camera::SetScreenSize(savedWidth, savedHeight);
}

// The colour shown before the content loads is the first frame the canvas then draws over it:
// the same viewport edges, the same bands, so the window does not flicker when the game starts.
TEST(WindowDisplay, StartColourMatchesTheFirstFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const Rect savedViewport = camera::Viewport();
    const int savedWidth = camera::ScreenWidth(), savedHeight = camera::ScreenHeight();
    std::string error;
    auto display = Display::OpenWindow(&error);
    if (!display) GTEST_SKIP() << "no window here: " << error;
    Scene scene;
    // The canvas is 625 px wide here, and (758 - 625) / 2 gives the half pixel. Edges between two
    // pixels are where two ways of drawing could round differently.
    SDL_SetWindowSize(display->Window(), 758, 1000);  // wider than the canvas: bands of 66.5 px
    ASSERT_TRUE(display->PumpEvents(scene));
    ASSERT_EQ(display->WidthPx(), 758);
    // The viewport has to be in place before the colour is shown, since it decides where the bands
    // are.
    camera::SetViewport(CameraResolution::FitViewport(758.0f, 1000.0f, Rect{0, 0, 1, 1}));
    const Color cream = Color::Hex(0xFFF6E9);
    display->ShowColour(cream);
    std::vector<std::uint32_t> early, first;
    ASSERT_TRUE(display->ReadPixels(&early, &error)) << error;
    // Column 2 of row 500 lies in the left band and must be black; column 379 is the middle of the
    // window and must be cream.
    EXPECT_EQ(early[500 * 758 + 2] & 0xFFFFFFu, 0u);
    EXPECT_EQ(early[500 * 758 + 379] & 0xFFFFFFu, 0xFFF6E9u);

    // A fill of the same cream over the whole canvas, so the drawn frame should repeat the early
    // one exactly.
    scene.Root().size = {camera::kCanvasWidth, camera::kCanvasHeight};
    scene.Root().pivot = {0, 0};
    Node& fill = scene.Root().AddChild("Fill");
    fill.anchor = fill.pivot = {0, 0};
    fill.size = {camera::kCanvasWidth, camera::kCanvasHeight};
    fill.AddComponent<Picture>().sprite = Sprite::Box("cream", cream, 0.0f);
    display->Draw(scene);
    ASSERT_TRUE(display->ReadPixels(&first, &error)) << error;
    ASSERT_EQ(early.size(), first.size());
    // Counts differing pixels, alpha included, so a failure tells a stray column from a wholly
    // different picture.
    std::size_t differ = 0;
    for (std::size_t i = 0; i < early.size(); ++i) differ += early[i] != first[i];
    EXPECT_EQ(differ, 0u);

    display.reset();
    camera::SetViewport(savedViewport);
    camera::SetScreenSize(savedWidth, savedHeight);
}

// The environment and the root flag are passed in, so no case depends on who runs the test or
// touches the real variables. The home folder is real because an existing ~/.compose-cache is part
// of the decision.
TEST(ComposeCache, NamesItsOwnFolderOnlyWhereLibX11HasNone) {
    const std::filesystem::path home = std::filesystem::path(::testing::TempDir()) / "compose-home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        bool isRoot;
        bool madeCompose;  // ~/.compose-cache exists
        // Empty means that libX11 is left to its own choice.
        std::optional<std::filesystem::path> folder;
    };
    const std::string h = home.string();
    // The first three cases get a folder, with XDG_CACHE_HOME taking the place of ~/.cache when
    // set. Each of the others changes one thing from the first, and that alone must be enough to
    // give none.
    const std::vector<Case> cases = {
        {"a player on X11",
         {{"HOME", h}, {"DISPLAY", ":0"}},
         false,
         false,
         home / ".cache/whiskerwords/x11-compose"},
        {"the player's cache home",
         {{"HOME", h}, {"DISPLAY", ":0"}, {"XDG_CACHE_HOME", "/c"}},
         false,
         false,
         std::filesystem::path("/c/whiskerwords/x11-compose")},
        {"asked for x11 by name",
         {{"HOME", h}, {"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "x11"}},
         false,
         false,
         home / ".cache/whiskerwords/x11-compose"},
        {"root: libX11 never caches", {{"HOME", h}, {"DISPLAY", ":0"}}, true, false, {}},
        {"the player named one",
         {{"HOME", h}, {"DISPLAY", ":0"}, {"XCOMPOSECACHE", "/x"}},
         false,
         false,
         {}},
        {"the player made one", {{"HOME", h}, {"DISPLAY", ":0"}}, false, true, {}},
        {"no X display", {{"HOME", h}}, false, false, {}},
        {"another video driver",
         {{"HOME", h}, {"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "dummy"}},
         false,
         false,
         {}},
        {"no home", {{"DISPLAY", ":0"}}, false, false, {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the folder made for one can't decide the next.
        std::filesystem::remove_all(home / ".compose-cache");
        if (c.madeCompose) std::filesystem::create_directories(home / ".compose-cache");
        // Answers as getenv does, with null for a name that isn't set. The pointer leads into the
        // case's own map, which outlives the call.
        const auto env = [&c](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(ComposeCacheFolder(env, c.isRoot), c.folder) << c.what;
    }
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace ww::render
