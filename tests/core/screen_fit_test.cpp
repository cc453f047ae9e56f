/*
 * Checks the viewport fitted to a 10 : 16 picture, the fading panel and the loading cat. The
 * viewport is tested first as a plain calculation, then through a loaded scene whose window
 * changes shape. The other tests wire a component by hand, call Load and read the widget it
 * drives; the fade also needs ticks, since time moves only with them.
 */
#include <gtest/gtest.h>

#include "core/CameraResolution.h"
#include "core/FadeController.h"
#include "core/LoadingCatController.h"
#include "data/SaveSystem.h"
#include "platform/Camera.h"
#include "platform/Figure.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

TEST(CameraResolution, ViewportCases) {
    // At 1080x1920 the picture needs 1080 * 1.6 = 1728 of the height, which is 0.9 of it and
    // leaves bands of 0.05. At 1536x2048 it needs 2048 / 1.6 = 1280 of the width, 5/6 of it, with
    // bands of 1/12.
    struct Case {
        float w, h;
        Rect expected;
    } cases[] = {
        {1080, 1920, {0, 0.05f, 1, 0.9f}},          // 9 : 16, bands above and below
        {1536, 2048, {1.0f / 12, 0, 5.0f / 6, 1}},  // 3 : 4, bands left and right
        {1000, 1600, {0, 0, 1, 1}},                 // exactly 10 : 16
    };
    for (const Case& c : cases) {
        const Rect r = CameraResolution::FitViewport(c.w, c.h, {0, 0, 1, 1});
        EXPECT_NEAR(r.x, c.expected.x, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(r.w, c.expected.w, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(r.h, c.expected.h, 1e-5) << c.w << "x" << c.h;
    }
}

TEST(CameraResolution, RefitsWhenTheWindowIsResized) {
    camera::SetScreenSize(1080, 1920);
    Scene scene;
    scene.Root().AddChild("Camera").AddComponent<CameraResolution>();
    scene.Load();
    EXPECT_NEAR(camera::Viewport().h, 0.9f, 1e-5);
    // No tick follows, so the new fit must be in place as soon as the size has changed.
    camera::SetScreenSize(1536, 2048);
    EXPECT_NEAR(camera::Viewport().w, 5.0f / 6, 1e-5);
    EXPECT_NEAR(camera::Viewport().h, 1.0f, 1e-5) << "the old bands are gone";
    // The screen size is not part of the scene, so the test leaves one of exactly 10 : 16 behind.
    camera::SetScreenSize(600, 960);
}

TEST(FadeController, AFadeOutPanelTurnsOpaqueThenDisappears) {
    Scene scene;
    Node& panel = scene.Root().AddChild("Fade");
    Group& group = panel.AddComponent<Group>();
    FadeController& fade = panel.AddComponent<FadeController>();
    fade.isIn = false;
    fade.isAutoCast = true;
    fade.fadePanelCanvas = &group;
    fade.fadeTime = 1.0f;
    scene.Load();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    // 15 frames of 1/30 s are half of fadeTime, hence alpha 0.5.
    for (int i = 0; i < 15; ++i) scene.Tick(1.0f / 30);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    EXPECT_TRUE(panel.ActiveSelf());
    for (int i = 0; i < 15; ++i) scene.Tick(1.0f / 30);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_FALSE(panel.ActiveSelf()) << "the panel goes at once when the fade ends";
}

TEST(LoadingCat, WearsTheSavedSkinOrTheFirst) {
    test::TempFolders folders;
    FigureAsset asset;
    asset.name = "cat";
    asset.skins = {{"0", {}}, {"1", {}}, {"2", {}}};
    // The round without a saved skin must come first: both rounds share the folders, so a saved 2
    // would still be there.
    for (int saved : {-1, 2}) {
        if (saved >= 0) SaveSystem::SaveInt("Skin", saved);
        Scene scene;
        Node& cat = scene.Root().AddChild("Cat");
        FigureDisplay& figure = cat.AddComponent<FigureDisplay>(&asset);
        cat.AddComponent<LoadingCatController>();
        scene.Load();
        EXPECT_EQ(figure.Skeleton().Skin(), saved >= 0 ? "2" : "0");
    }
}

}  // namespace
}  // namespace ww
