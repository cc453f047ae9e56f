/*
 * Builds small node trees and events in memory and checks the order of callbacks, the search for
 * components, deferred destruction, subscriptions and the layout of rectangles. Recorder
 * components append their callbacks to one shared log, which the order tests mostly compare whole,
 * so an extra call fails as surely as a missing one. Load wakes and starts what is active; a node
 * first activated later wakes at once but starts on the next Tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace ww {
namespace {

// Outlives the single test, so the tests that compare it clear it first.
std::vector<std::string> gLog;

class Recorder : public Component {
  public:
    explicit Recorder(std::string name, int priority = start_priority::kDefault)
        : name_(std::move(name)), priority_(priority) {}
    int StartPriority() const override { return priority_; }
    void Wake() override { gLog.push_back("wake " + name_); }
    void Enabled() override { gLog.push_back("enable " + name_); }
    void Disabled() override { gLog.push_back("disable " + name_); }
    void Start() override {
        gLog.push_back("start " + name_);
        // The node goes inactive while the scene is still starting components, so its disable
        // entry must come right after its own start.
        if (hideOnStart) node().SetActive(false);
    }
    bool hideOnStart = false;

  private:
    std::string name_;
    int priority_;
};

TEST(Scene, WakesAllThenStartsByPriorityInSceneOrder) {
    gLog.clear();
    Scene scene;
    Node& hub = scene.Root().AddChild("Hub");
    hub.AddComponent<Recorder>("hub", start_priority::kHub);
    hub.AddChild("Records").AddComponent<Recorder>("records", start_priority::kRecords);
    Node& panel = scene.Root().AddChild("Panel");
    panel.AddComponent<Recorder>("panel").hideOnStart = true;
    scene.Root().AddChild("Other").AddComponent<Recorder>("other");
    Node& hidden = scene.Root().AddChild("Hidden");
    hidden.AddComponent<Recorder>("hidden");
    hidden.SetActive(false);

    // Waking follows the tree, parent before child, with each enable right after its wake.
    // Starting follows priority: records before its own parent hub, then the default ones in tree
    // order. Hidden leaves no entry, and the panel hiding itself does not keep Other from
    // starting.
    scene.Load();
    EXPECT_EQ(gLog, (std::vector<std::string>{
                        "wake hub", "enable hub", "wake records", "enable records", "wake panel",
                        "enable panel", "wake other", "enable other", "start records", "start hub",
                        "start panel", "disable panel", "start other"}));

    gLog.clear();
    hidden.SetActive(true);  // first activation: wake, enable, then start before the next frame
    EXPECT_EQ(gLog, (std::vector<std::string>{"wake hidden", "enable hidden"}));
    scene.Tick(0.01f);
    EXPECT_EQ(gLog.back(), "start hidden");

    gLog.clear();
    // A panel that has woken before is enabled again without a second wake.
    panel.SetActive(true);
    panel.SetActive(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"enable panel", "disable panel"}));
}

TEST(Scene, ChildrenOfAnInactiveParentStayAsleepUntilItShows) {
    gLog.clear();
    Scene scene;
    Node& parent = scene.Root().AddChild("Parent");
    parent.SetActive(false);
    // The child itself is not switched off; its parent alone keeps it from waking.
    parent.AddChild("Child").AddComponent<Recorder>("child");
    scene.Load();
    EXPECT_TRUE(gLog.empty());
    parent.SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"wake child", "enable child"}));
    gLog.clear();
    parent.SetActive(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"disable child"}));
}

TEST(Scene, FindsComponentsByTypeInSceneOrder) {
    Scene scene;
    Node& a = scene.Root().AddChild("A");
    Recorder& first = a.AddComponent<Recorder>("first");
    Node& b = a.AddChild("B");
    Recorder& second = b.AddComponent<Recorder>("second");
    // An inactive node is left out of a search unless true is passed. The scene is not loaded in
    // this test, so finding does not depend on waking.
    b.SetActive(false);
    EXPECT_EQ(scene.FindComponent<Recorder>(), &first);
    EXPECT_EQ(scene.FindComponents<Recorder>().size(), 1u);
    EXPECT_EQ(scene.FindComponents<Recorder>(true), (std::vector<Recorder*>{&first, &second}));
    EXPECT_EQ(scene.Root().Find("A/B"), &b);
    EXPECT_EQ(b.Path(), "A/B");
}

TEST(Scene, DestroyTakesEffectAtTheEndOfTheFrame) {
    Scene scene;
    Node& doomed = scene.Root().AddChild("Doomed");
    scene.Load();
    scene.Destroy(doomed);
    EXPECT_EQ(scene.Root().ChildCount(), 1u);
    scene.Tick(0.01f);
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST(Event, FiresInSubscriptionOrderWithNesting) {
    Event outer, inner;
    std::vector<std::string> order;
    // The tokens must be kept, because a handler goes when its Subscription does.
    std::vector<Subscription> tokens;
    tokens.push_back(inner.Subscribe([&] { order.push_back("inner"); }));
    tokens.push_back(outer.Subscribe([&] { order.push_back("outer 1"); }));
    tokens.push_back(outer.Subscribe([&] {
        // Fire runs inner's handlers before it returns, so "inner" lands ahead of "outer 2".
        inner.Fire();
        order.push_back("outer 2");
    }));
    tokens.push_back(outer.Subscribe([&] { order.push_back("outer 3"); }));
    outer.Fire();
    EXPECT_EQ(order, (std::vector<std::string>{"outer 1", "inner", "outer 2", "outer 3"}));
}

TEST(Event, AHandlerGoesWithItsTokenEvenDuringAFiring) {
    Event event;
    std::vector<std::string> heard;
    // Declared before the handler that cancels it, since the lambda captures it by reference.
    Subscription second;
    Subscription first = event.Subscribe([&] {
        heard.push_back("first");
        second.Cancel();
    });
    second = event.Subscribe([&] { heard.push_back("second"); });
    Subscription added;
    Subscription third = event.Subscribe([&] {
        heard.push_back("third");
        if (!added.Active()) added = event.Subscribe([&] { heard.push_back("added"); });
    });
    event.Fire();
    // The second handler is cancelled before its turn and is skipped; the one added during the
    // firing is still reached by it.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "added"}));
    EXPECT_EQ(event.HandlerCount(), 3u);
    first = Subscription();
    heard.clear();
    event.Fire();
    EXPECT_EQ(heard, (std::vector<std::string>{"third", "added"}));

    // A list that goes first leaves its tokens harmless.
    auto shortLived = std::make_unique<Event>();
    Subscription orphan = shortLived->Subscribe([] {});
    shortLived.reset();
    orphan.Cancel();
    EXPECT_FALSE(orphan.Active());
}

TEST(Event, AComponentsHandlersGoWithIt) {
    Event event;
    int heard = 0;
    {
        Scene scene;
        struct Listener : Component {};
        Listener& listener = scene.Root().AddChild("Listener").AddComponent<Listener>();
        // The subscription belongs to the component, so destroying the scene at the end of the
        // block removes the handler while the event lives on.
        listener.Listen(event, [&heard] { ++heard; });
        event.Fire();
    }
    event.Fire();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(Node, WorldRectFollowsAnchorsPivotsAndScale) {
    Scene scene;
    Node& canvas = scene.Root().AddChild("Canvas");
    canvas.anchor = {0, 0};
    canvas.pivot = {0, 0};
    canvas.size = {1000, 1600};
    Node& box = canvas.AddChild("Box");
    box.size = {200, 100};  // centred by default
    // Canvas centre (500, 800) less half the size (100, 50) gives (400, 750).
    EXPECT_EQ(box.WorldRect(), (Rect{400, 750, 200, 100}));
    // Scaling works about the pivot, here the centre: 400 by 200 around (500, 800) starts at (300,
    // 700).
    box.scale = {2, 2};
    EXPECT_EQ(box.WorldRect(), (Rect{300, 700, 400, 200}));
    Node& corner = box.AddChild("Corner");
    corner.anchor = {0, 0};
    corner.pivot = {0, 0};
    corner.size = {10, 10};
    // Starts at the box's scaled corner, and its own 10 by 10 takes on the parent's scale of 2.
    EXPECT_EQ(corner.WorldRect(), (Rect{300, 700, 20, 20}));
}

}  // namespace
}  // namespace ww
