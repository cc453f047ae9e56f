#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "render/Display.h"

namespace ww::render {
namespace {

// The window path under SDL's dummy video driver: no screen, the same code as on a desktop.
TEST(WindowDisplay, DrawsReadsBackAndFollowsResizes) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const Rect savedViewport = camera::Viewport();
    const int savedWidth = camera::ScreenWidth(), savedHeight = camera::ScreenHeight();
    std::string error;
    auto display = Display::OpenWindow(&error);
    if (!display) GTEST_SKIP() << "no window here: " << error;
    EXPECT_TRUE(display->IsWindow());
    EXPECT_EQ(display->WidthPx(), Display::kWindowWidth);
    EXPECT_EQ(display->HeightPx(), Display::kWindowHeight);
    EXPECT_EQ(camera::ScreenWidth(), Display::kWindowWidth);
    EXPECT_EQ(camera::ScreenHeight(), Display::kWindowHeight);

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
    EXPECT_EQ(pixels[480 * 600 + 100] & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(pixels[480 * 600 + 500] & 0xFFFFFFu, 0u);

    int resizes = 0;
    const Subscription token = camera::ScreenResized().Subscribe([&resizes] { ++resizes; });
    {
        SDL_SetWindowSize(display->Window(), 750, 1000);
        EXPECT_TRUE(display->PumpEvents(scene));
        EXPECT_EQ(camera::ScreenWidth(), 750);
        EXPECT_EQ(camera::ScreenHeight(), 1000);
        EXPECT_EQ(resizes, 1);
        display->Draw(scene);
        ASSERT_TRUE(display->ReadPixels(&pixels, &error)) << error;
        EXPECT_EQ(pixels.size(), size_t{750} * 1000);
    }

    display.reset();
    EXPECT_FALSE(services::OpenUrl("https://example.org/"));  // the opener left with the window
    camera::SetViewport(savedViewport);
    camera::SetScreenSize(savedWidth, savedHeight);
}

}  // namespace
}  // namespace ww::render
