// What the frame loop asks before it sleeps: how long until the scene can look different on
// its own.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace ww {
namespace {

class Waiter : public Component {};

Routine WaitThenWait(float first, float second) {
    co_await Wait(first);
    co_await Wait(second);
}

TEST(NextDueIn, FollowsRoutinesAndCallsAndIsZeroWhileAnythingMoves) {
    Scene scene;
    Node& node = scene.Root().AddChild("n");
    Waiter& waiter = node.AddComponent<Waiter>();
    Trigger& trigger = node.AddComponent<Trigger>();
    scene.Load();
    scene.Tick(0.0f);
    EXPECT_TRUE(std::isinf(scene.NextDueIn()));

    waiter.StartRoutine(WaitThenWait(2.0f, 0.5f));
    EXPECT_DOUBLE_EQ(scene.NextDueIn(), 2.0);
    waiter.RegisterAction("Later", [] {});
    waiter.CallLater("Later", 1.25f);
    EXPECT_DOUBLE_EQ(scene.NextDueIn(), 1.25);
    scene.Tick(1.5f);  // the call ran; the routine is due at 2
    EXPECT_NEAR(scene.NextDueIn(), 0.5, 1e-6);
    scene.Tick(0.5f);  // its second wait counts from its due time
    EXPECT_NEAR(scene.NextDueIn(), 0.5, 1e-6);
    scene.Tick(0.5f);
    EXPECT_TRUE(std::isinf(scene.NextDueIn()));

    trigger.SetTrigger("Bubble");  // a pop plays
    EXPECT_EQ(scene.NextDueIn(), 0.0);
    scene.Tick(1.0f);
    EXPECT_TRUE(std::isinf(scene.NextDueIn()));

    Tweens::Of(scene).ScaleTo(node, {2.0f, 2.0f}, 0.3f);
    EXPECT_EQ(scene.NextDueIn(), 0.0);
    scene.Tick(0.3f);
    scene.Tick(0.0f);
    EXPECT_TRUE(std::isinf(scene.NextDueIn()));

    Node& list = scene.Root().AddChild("list");
    ScrollView& scroll = list.AddComponent<ScrollView>();
    scroll.content = &list.AddChild("content");
    scroll.content->size = {100.0f, 5000.0f};
    list.size = {100.0f, 100.0f};
    scene.Tick(0.0f);
    scroll.BeginDrag({0.0f, 0.0f});
    scroll.Drag({0.0f, -400.0f}, 0.1f);
    EXPECT_TRUE(std::isinf(scene.NextDueIn())) << "a held list moves only with the finger";
    scroll.EndDrag();
    EXPECT_EQ(scene.NextDueIn(), 0.0) << "a released list glides";
    node.SetActive(false);
    list.SetActive(false);
    EXPECT_TRUE(std::isinf(scene.NextDueIn())) << "nothing hidden counts";

    // A pulse that never ends moves while it is seen, and not once its screen is hidden; a
    // tween that ends by itself counts until it ends, seen or not.
    Node& title = scene.Root().AddChild("title");
    Tweens::Of(scene).ScaleTo(title, {1.02f, 1.02f}, 1.0f, 0.3f, true);
    EXPECT_EQ(scene.NextDueIn(), 0.0);
    title.SetActive(false);
    EXPECT_TRUE(std::isinf(scene.NextDueIn())) << "a hidden endless pulse";
    Node& hint = title.AddChild("hint");
    Tweens::Of(scene).ScaleTo(hint, {2.0f, 2.0f}, 0.3f);
    EXPECT_EQ(scene.NextDueIn(), 0.0) << "a hidden tween that ends";
    scene.Tick(0.3f);
    scene.Tick(0.0f);
    EXPECT_TRUE(std::isinf(scene.NextDueIn()));
    title.SetActive(true);
    EXPECT_EQ(scene.NextDueIn(), 0.0) << "the pulse shown again";
}

TEST(NextDueIn, ARoutineWaitingForTheNextFrameIsDueAtOnce) {
    Scene scene;
    Waiter& waiter = scene.Root().AddChild("n").AddComponent<Waiter>();
    scene.Load();
    waiter.StartRoutine(WaitThenWait(0.0f, 3.0f));
    EXPECT_EQ(scene.NextDueIn(), 0.0);
    scene.Tick(1.0f / 30.0f);
    EXPECT_NEAR(scene.NextDueIn(), 3.0 - 1.0 / 30.0, 1e-6);
}

}  // namespace
}  // namespace ww
