/*
 * Drives coroutine routines and delayed calls with scene.Tick and checks when they resume, in what
 * order and what ends them. StartRoutine runs a routine up to its first suspension, and later
 * Ticks advance the scene's clock and resume what has fallen due. Routines report mainly through
 * the marks of a Probe, which must outlive them. A stopped routine lets go of the outside work it
 * waited on, so the end of that work wakes no one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Node.h"
#include "platform/Scene.h"

namespace ww {
namespace {

class Probe : public Component {
  public:
    std::vector<double> marks;
};

// Both pointers are used after suspensions, so what they point to must outlive the routine.
Routine HundredWaits(Probe* probe, double* done) {
    for (int i = 0; i < 100; ++i) co_await Wait(0.05f);
    *done = probe->scene().Time().Now();
}

// Runs 100 waits of 0.05 s at a frame rate and returns the frame on which they ended.
int FramesForHundredWaits(int fps, double* endTime) {
    Scene scene;
    Probe& probe = scene.Root().AddChild("p").AddComponent<Probe>();
    scene.Load();
    // Negative means not finished. The loop gives up after ten simulated seconds, twice the
    // expected time, and then leaves endTime untouched.
    double done = -1;
    probe.StartRoutine(HundredWaits(&probe, &done));
    for (int frame = 1; frame <= 10 * fps; ++frame) {
        scene.Tick(1.0f / fps);
        if (done >= 0) {
            *endTime = done;
            return frame;
        }
    }
    return -1;
}

TEST(Timeline, HundredWaitsLastFiveSecondsAtAnyFrameRate) {
    // Each wait must count from the time the last one fell due, not from the frame that resumed
    // it. At 30 fps a wait of 0.05 s is 1.5 frames; rounded up to 2 each time, the run would last
    // 200 frames in place of 150. At 7 fps several waits must end within one frame.
    for (int fps : {30, 7, 60}) {
        double end = 0;
        EXPECT_EQ(FramesForHundredWaits(fps, &end), 5 * fps) << fps << " fps";
        EXPECT_NEAR(end, 5.0, 1e-9) << fps << " fps";
    }
}

Routine Marker(Probe* probe, float wait, double label) {
    co_await Wait(wait);
    probe->marks.push_back(label);
}

TEST(Timeline, OneLongAdvanceResumesInDueOrder) {
    Scene scene;
    Probe& probe = scene.Root().AddChild("p").AddComponent<Probe>();
    scene.Load();
    // Started as 3, 1, 2 and all due within the single Tick of 1 s, so the marks come out as 1, 2,
    // 3 by due time, not by order of starting.
    probe.StartRoutine(Marker(&probe, 0.3f, 3));
    probe.StartRoutine(Marker(&probe, 0.1f, 1));
    probe.StartRoutine(Marker(&probe, 0.2f, 2));
    scene.Tick(1.0f);
    EXPECT_EQ(probe.marks, (std::vector<double>{1, 2, 3}));
}

Routine StopsItsOwnComponent(Probe* probe) {
    probe->marks.push_back(1);
    co_await Wait(0.1f);
    probe->StopRoutines();  // ends this one at its next suspension, and the other one now
    probe->marks.push_back(2);
    co_await Wait(0.1f);
    // Not reached: the routine is already stopped when it comes to the wait above.
    probe->marks.push_back(99);
}

Routine Forever(Probe* probe) {
    for (;;) {
        co_await Wait(0.05f);
        probe->marks.push_back(7);
    }
}

TEST(Timeline, ARoutineMayStopAllRoutinesOfItsComponent) {
    Scene scene;
    Probe& probe = scene.Root().AddChild("p").AddComponent<Probe>();
    scene.Load();
    probe.StartRoutine(StopsItsOwnComponent(&probe));
    probe.StartRoutine(Forever(&probe));
    EXPECT_EQ(probe.RoutineCount(), 2u);
    for (int i = 0; i < 30; ++i) scene.Tick(0.05f);
    // Forever ran once at 0.05 and at 0.1 before or after the stop, never again.
    EXPECT_EQ(probe.RoutineCount(), 0u);
    // StartRoutine runs the body up to its first wait at once, so 1 comes before any mark made by
    // a Tick.
    EXPECT_EQ(probe.marks.front(), 1);
    EXPECT_EQ(std::count(probe.marks.begin(), probe.marks.end(), 99), 0);
    EXPECT_EQ(std::count(probe.marks.begin(), probe.marks.end(), 2), 1);
    EXPECT_LE(std::count(probe.marks.begin(), probe.marks.end(), 7), 2);
}

TEST(Timeline, DeactivatingTheNodeEndsItsRoutinesButNotItsDelayedCalls) {
    Scene scene;
    Node& n = scene.Root().AddChild("p");
    Probe& probe = n.AddComponent<Probe>();
    scene.Load();
    probe.RegisterAction("Later", [&] { probe.marks.push_back(5); });
    probe.StartRoutine(Forever(&probe));
    probe.CallLater("Later", 0.5f);
    // Hidden before the first Tick, so Forever leaves no 7, while the call due at 0.5 s still
    // comes within the 20 Ticks that make 1 s.
    n.SetActive(false);
    for (int i = 0; i < 20; ++i) scene.Tick(0.05f);
    EXPECT_EQ(probe.marks, (std::vector<double>{5}));
}

TEST(Timeline, DelayedCallByNameRunsOnceAfterItsDelay) {
    Scene scene;
    Probe& probe = scene.Root().AddChild("p").AddComponent<Probe>();
    scene.Load();
    probe.RegisterAction("Ring", [&] { probe.marks.push_back(scene.Time().Now()); });
    probe.CallLater("Ring", 2.0f);
    probe.CallLater("Unknown", 1.0f);  // logged, ignored
    EXPECT_TRUE(probe.IsCallPending("Ring"));
    // 59 frames of 1/30 s reach about 1.97 s, just short of the delay of 2 s; the 60th gets there.
    for (int i = 0; i < 59; ++i) scene.Tick(1.0f / 30);
    EXPECT_TRUE(probe.marks.empty());
    scene.Tick(1.0f / 30);
    ASSERT_EQ(probe.marks.size(), 1u);
    EXPECT_NEAR(probe.marks[0], 2.0, 1e-6);
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 30);
    EXPECT_EQ(probe.marks.size(), 1u);
    EXPECT_FALSE(probe.IsCallPending("Ring"));
}

Routine ZeroWaits(Probe* probe) {
    for (;;) {
        // If NextFrame were due again within the same Tick, this loop would never let the Tick
        // return.
        co_await NextFrame();
        probe->marks.push_back(0);
    }
}

TEST(Timeline, AZeroWaitResumesOncePerFrame) {
    Scene scene;
    Probe& probe = scene.Root().AddChild("p").AddComponent<Probe>();
    scene.Load();
    probe.StartRoutine(ZeroWaits(&probe));
    for (int i = 0; i < 5; ++i) scene.Tick(0.1f);
    EXPECT_EQ(probe.marks.size(), 5u);
}

// Waits on outside work, then on the clock, marking when each ended.
Routine AwaitsOutsideWork(Probe* probe, std::shared_ptr<const Completion> work) {
    co_await WaitFor(std::move(work));
    probe->marks.push_back(probe->scene().Time().Now());
    co_await Wait(0.5f);
    probe->marks.push_back(probe->scene().Time().Now());
}

TEST(Timeline, ARoutineResumesOnTheAdvanceAfterTheOutsideWorkFinishes) {
    Scene scene;
    Probe& probe = scene.Root().AddChild("p").AddComponent<Probe>();
    scene.Load();
    auto work = std::make_shared<Completion>();
    probe.StartRoutine(AwaitsOutsideWork(&probe, work));
    for (int i = 0; i < 10; ++i) scene.Tick(0.1f);
    EXPECT_TRUE(probe.marks.empty()) << "unfinished work is never due";
    // Infinity says that nothing has a due time, however long the clock runs.
    EXPECT_TRUE(std::isinf(scene.NextDueIn()));
    work->Finish();
    EXPECT_TRUE(probe.marks.empty()) << "finishing wakes no one inside the call";
    EXPECT_EQ(scene.NextDueIn(), 0.0) << "finished work is due on the next frame";
    scene.Tick(0.1f);
    ASSERT_EQ(probe.marks.size(), 1u);
    // The later wait counts from the moment the work was seen done, not from the start.
    for (int i = 0; i < 5; ++i) scene.Tick(0.1f);
    ASSERT_EQ(probe.marks.size(), 2u);
    EXPECT_NEAR(probe.marks[1] - probe.marks[0], 0.5, 1e-6);

    // Work that is done already does not suspend at all.
    probe.marks.clear();
    // The first mark is there without a Tick; the routine then stops at its wait of 0.5 s.
    probe.StartRoutine(AwaitsOutsideWork(&probe, work));
    EXPECT_EQ(probe.marks.size(), 1u);
}

TEST(Timeline, WorkThatFinishesAfterItsRoutineEndedFindsNoOne) {
    // Stopped by its component, or by the deactivation of its node: either way the work keeps
    // no frame alive (the sanitizer build sees any leak or late resume) and its end does nothing.
    for (const bool byDeactivation : {false, true}) {
        Scene scene;
        Node& node = scene.Root().AddChild("p");
        Probe& probe = node.AddComponent<Probe>();
        scene.Load();
        auto work = std::make_shared<Completion>();
        probe.StartRoutine(AwaitsOutsideWork(&probe, work));
        EXPECT_EQ(work.use_count(), 3) << "held by the caller, the frame and the clock";
        if (byDeactivation)
            node.SetActive(false);
        else
            probe.StopRoutines();
        EXPECT_EQ(probe.RoutineCount(), 0u);
        // Back to the caller's own reference: both the frame and the clock have let go.
        EXPECT_EQ(work.use_count(), 1) << "nothing else waits on it";
        work->Finish();
        // Showing the node again must not revive the routine, though its work is now finished.
        node.SetActive(true);
        for (int i = 0; i < 10; ++i) scene.Tick(0.1f);
        EXPECT_TRUE(probe.marks.empty());
    }
}

}  // namespace
}  // namespace ww
