/*
 * Runs scale and fade tweens on a small scene that is ticked by hand at 30 frames per second, then
 * reads the values left on the node or group. The tests add their node, load the scene and only
 * then start a tween. Time passes through Tick alone, so seconds of animation cost no real
 * waiting.
 */
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace ww {
namespace {

TEST(Tweens, ScaleWithDelayReachesAndHoldsItsEnd) {
    Scene scene;
    Node& n = scene.Root().AddChild("n");
    scene.Load();
    Tweens::Of(scene).ScaleTo(n, {2, 2}, 1.0f, 0.5f);
    // 15 ticks of 1/30 s make 0.5 s, just the delay, so the scale is still 1. The 60 ticks below
    // add 2 s, well past the 1 s tween.
    for (int i = 0; i < 15; ++i) scene.Tick(1.0f / 30);
    EXPECT_FLOAT_EQ(n.scale.x, 1.0f) << "still in its delay";
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 30);
    EXPECT_FLOAT_EQ(n.scale.x, 2.0f);
    EXPECT_FALSE(Tweens::Of(scene).IsScaling(n));
}

TEST(Tweens, EndlessYoyoGoesBackAndForth) {
    Scene scene;
    Node& n = scene.Root().AddChild("n");
    scene.Load();
    Tweens::Of(scene).ScaleTo(n, {1.02f, 1.02f}, 1.0f, 0.3f, true);
    float highest = 1.0f, lowestAfterPeak = 2.0f;
    for (int i = 0; i < 30 * 5; ++i) {
        scene.Tick(1.0f / 30);
        highest = std::max(highest, n.scale.x);
        // The low point counts only after the peak; otherwise the starting scale of 1 would pass
        // without any way back.
        if (highest > 1.019f) lowestAfterPeak = std::min(lowestAfterPeak, n.scale.x);
    }
    EXPECT_NEAR(highest, 1.02f, 1e-3);
    EXPECT_NEAR(lowestAfterPeak, 1.0f, 1e-3);
    EXPECT_TRUE(Tweens::Of(scene).IsScaling(n));
}

TEST(Tweens, ANewTweenReplacesTheRunningOne) {
    Scene scene;
    Node& n = scene.Root().AddChild("n");
    Group& g = n.AddComponent<Group>();
    scene.Load();
    Tweens& tweens = Tweens::Of(scene);
    tweens.ScaleTo(n, {3, 3}, 1.0f);
    n.scale = {1.8f, 1.8f};
    tweens.ScaleBack(n, 0.35f);  // the count pulse: jump, then settle back to 1
    int done = 0;
    // The callbacks add 1 and 10 so that one number tells them apart: 11 would mean that both
    // fades completed.
    tweens.FadeTo(g, 0.0f, 1.0f, [&] { ++done; });
    tweens.FadeTo(g, 1.0f, 0.5f, [&] { done += 10; });
    for (int i = 0; i < 40; ++i) scene.Tick(1.0f / 30);
    EXPECT_FLOAT_EQ(n.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(g.alpha, 1.0f);
    EXPECT_EQ(done, 10) << "the replaced fade never completes";
}

}  // namespace
}  // namespace ww
