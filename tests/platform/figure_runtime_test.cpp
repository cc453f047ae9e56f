/*
 * Plays a small figure, parsed from JSON text, with hand-chosen time steps and checks what comes
 * out: the events reported to subscribers, the composed pose and the log. Parsing gives an asset,
 * the display is bound to it, and its animation state reports events while Update moves the time
 * on. Further tests cover the parser's refusals and a library that loads a whole folder, at once
 * or begun early and finished later. The expected values follow from the times and offsets in the
 * probe figure, so a change there changes them too.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Figure.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

// "Loop" (1 s) pings at 0.3 s and pongs at 0.6 s; "Once" (0.5 s) moves the dot and ends with
// "Done"; the hidden star shows only in "Once".
constexpr const char* kFigure = R"({
  "name": "probe", "width": 100, "height": 100,
  "events": ["Ping", "Pong", "Done"],
  "parts": [
    {"name": "arm", "x": 10, "y": 0, "rotation": 90, "scaleX": 2, "scaleY": 2, "alpha": 0.5},
    {"name": "dot", "parent": "arm", "x": 5, "y": 0, "w": 4, "h": 4,
     "sprite": {"kind": "circle", "fill": "#FF0000"}},
    {"name": "star", "w": 8, "h": 8, "alpha": 0, "sprite": {"kind": "star"}}
  ],
  "skins": [
    {"name": "red", "sprites": {}},
    {"name": "blue", "sprites": {"dot": {"kind": "circle", "fill": "#0000FF"}}}
  ],
  "animations": [
    {"name": "Loop", "duration": 1.0,
     "events": [{"name": "Ping", "time": 0.3}, {"name": "Pong", "time": 0.6}]},
    {"name": "Once", "duration": 0.5,
     "tracks": [{"part": "dot", "property": "x", "keys": [[0, 0], [0.5, 10]]},
                {"part": "star", "property": "alpha", "keys": [[0, 1]]}],
     "events": [{"name": "Done", "time": 0.5}]}
  ]
})";

class FigureRuntime : public ::testing::Test {
  protected:
    // Binds the display to the parsed asset, then subscribes a recorder. It is the first
    // subscriber, so in tests that add handlers of their own it still hears an event before they
    // can interfere.
    FigureRuntime() {
        std::string error;
        asset = ParseFigureAsset(kFigure, &error);
        EXPECT_TRUE(asset) << error;
        display.Bind(asset.get());
        fixtureToken = display.AnimationState().Subscribe(
            [this](const FigureState::PlayingAnimation& entry, const FigureEventData& event) {
                // Noted as event@animation, such as "Ping@Loop", so a test also sees which
                // animation an event was reported for.
                reported.push_back(event.name + "@" + entry.animation->name);
            });
    }
    FigureState& state() { return display.AnimationState(); }

    test::TempFolders folders;  // captures the log
    // Members are destroyed in reverse order, so the subscription goes first, then the list its
    // handler writes to, then the display, and only then the asset that the display was bound to
    // by raw pointer.
    std::unique_ptr<FigureAsset> asset;
    FigureDisplay display;
    std::vector<std::string> reported;
    Subscription fixtureToken;
};

TEST_F(FigureRuntime, LoopReportsEachEventOncePerPass) {
    state().Play("Loop", true);
    // 90 steps of 1/30 s make 3 s, three passes. The last event is due at 2.6 s, so rounding in
    // the summed steps cannot add or lose one at the end.
    for (int frame = 0; frame < 90; ++frame) state().Update(1.0f / 30.0f);
    const std::vector<std::string> threePasses{"Ping@Loop", "Pong@Loop", "Ping@Loop",
                                               "Pong@Loop", "Ping@Loop", "Pong@Loop"};
    EXPECT_EQ(reported, threePasses);

    reported.clear();
    state().Play("Loop", true);
    state().Update(2.35f);  // one step across two whole loops and into a third
    // A step of 2.35 s passes 0.3, 0.6, 1.3, 1.6 and 2.3; the next Pong would be due at 2.6. The
    // time left within the third pass is 2.35 - 2 = 0.35.
    const std::vector<std::string> twoAndAHalf{"Ping@Loop", "Pong@Loop", "Ping@Loop", "Pong@Loop",
                                               "Ping@Loop"};
    EXPECT_EQ(reported, twoAndAHalf);
    EXPECT_NEAR(state().Current().time, 0.35f, 1e-4f);
}

TEST_F(FigureRuntime, OnceHoldsItsLastPoseAndEndsOnce) {
    state().Play("Once", false);
    // 60 steps make 2 s, four times the animation's length, so a "Done" repeated after the end
    // would show in the list. The time stays at the duration, 0.5, instead of running on.
    for (int frame = 0; frame < 60; ++frame) state().Update(1.0f / 30.0f);
    EXPECT_TRUE(state().IsComplete());
    EXPECT_EQ(reported, std::vector<std::string>{"Done@Once"});
    EXPECT_FLOAT_EQ(state().Current().time, 0.5f);
    const auto pose = display.Pose();
    // The dot's 5 + 10 along the arm's x, turned 90 degrees and doubled: straight down.
    EXPECT_NEAR(pose[1].position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(pose[1].position.y, 30.0f, 1e-4f);
}

TEST_F(FigureRuntime, PoseComposesParentsAndAnimationShowsHiddenProps) {
    auto pose = display.Pose();
    // The pose keeps the order of the parts in the JSON: 0 is the arm, 1 the dot, 2 the star.
    ASSERT_EQ(pose.size(), 3u);
    // Nothing has been played, so this is the resting pose. The dot's offset (5, 0) is doubled by
    // the arm's scale to (10, 0), turned 90 degrees to (0, 10) and added to the arm's (10, 0),
    // which gives (10, 10).
    EXPECT_NEAR(pose[1].position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(pose[1].position.y, 10.0f, 1e-4f);
    // The dot declares no rotation, scale or alpha itself, so these values are the arm's, handed
    // down to its child.
    EXPECT_FLOAT_EQ(pose[1].rotation, 90.0f);
    EXPECT_FLOAT_EQ(pose[1].scale.x, 2.0f);
    EXPECT_FLOAT_EQ(pose[1].alpha, 0.5f);
    EXPECT_FLOAT_EQ(pose[2].alpha, 0.0f);
    EXPECT_EQ(pose[1].sprite->fill, Color::Hex(0xFF0000));

    display.Skeleton().SetSkin("blue");
    state().Play("Once", false);
    state().Update(0.1f);
    pose = display.Pose();
    // The star's only alpha key is at time 0 and holds from there on, so at 0.1 s its 1 replaces
    // the part's own 0.
    EXPECT_FLOAT_EQ(pose[2].alpha, 1.0f);
    EXPECT_EQ(pose[1].sprite->fill, Color::Hex(0x0000FF));
}

TEST_F(FigureRuntime, UnknownAnimationOrSkinIsLoggedOnceAndIgnored) {
    state().Play("Loop", true);
    display.Skeleton().SetSkin("blue");
    // Three tries of each name, so that logging on each attempt would give a count of 3 instead of
    // 1. A refused name leaves the running animation and the chosen skin as they were.
    for (int i = 0; i < 3; ++i) {
        state().Play("Dance", true);
        display.Skeleton().SetSkin("green");
    }
    EXPECT_EQ(state().CurrentAnimationName(), "Loop");
    EXPECT_EQ(display.Skeleton().Skin(), "blue");
    int dance = 0, green = 0;
    for (const auto& line : folders.lines) {
        // The comparison adds 0 or 1 per line. The quotes are part of the search, so only a
        // message that quotes the name counts.
        dance += line.find("\"Dance\"") != std::string::npos;
        green += line.find("\"green\"") != std::string::npos;
    }
    EXPECT_EQ(dance, 1);
    EXPECT_EQ(green, 1);
}

TEST_F(FigureRuntime, HandlerThatStartsAnotherAnimationEndsTheOldOnesReports) {
    int later = 0;
    // Handlers run in the order they subscribed: the fixture's recorder, this one, then the
    // counter. Play inside the handler cuts off the rest of the old animation's reports, both the
    // counter's call for this Ping and the Pong due in the same step.
    const Subscription replacer =
        state().Subscribe([&](const FigureState::PlayingAnimation&, const FigureEventData& event) {
            if (event.name == "Ping") state().Play("Once", false);
        });
    const Subscription counter = state().Subscribe(
        [&](const FigureState::PlayingAnimation&, const FigureEventData&) { ++later; });
    state().Play("Loop", true);
    state().Update(0.9f);  // passes Ping and Pong in one step
    EXPECT_EQ(reported, std::vector<std::string>{"Ping@Loop"});
    EXPECT_EQ(later, 0);
    EXPECT_EQ(state().CurrentAnimationName(), "Once");
    // What was left of the 0.9 s step is not carried over: the new animation starts at 0 and moves
    // with the next Update.
    EXPECT_FLOAT_EQ(state().Current().time, 0.0f);
}

TEST_F(FigureRuntime, UnsubscribedHandlersHearNothing) {
    int first = 0, second = 0;
    // Declared ahead of the first handler, which captures it by reference and cancels it; the real
    // token is assigned below, before anything is played.
    Subscription secondToken;
    Subscription firstToken =
        state().Subscribe([&](const FigureState::PlayingAnimation&, const FigureEventData&) {
            ++first;
            secondToken.Cancel();  // during the report: the second is not called after it
        });
    secondToken = state().Subscribe(
        [&](const FigureState::PlayingAnimation&, const FigureEventData&) { ++second; });
    state().Play("Loop", true);
    state().Update(0.4f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Assigning an empty token drops the old one, which unsubscribes just as Cancel does. The next
    // step runs from 0.4 to 0.8 s and passes Pong, so there is an event the first handler could
    // have heard.
    firstToken = Subscription();
    state().Update(0.4f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(reported.size(), 2u);  // the fixture's own handler stays
}

TEST_F(FigureRuntime, EventsAreTheDeclaredDefinitions) {
    const FigureEventData* ping = asset->FindEvent("Ping");
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(asset->FindEvent("Ping"), ping);
    EXPECT_EQ(asset->FindEvent("Pang"), nullptr);
    const FigureEventData* heard = nullptr;
    const Subscription token =
        state().Subscribe([&](const FigureState::PlayingAnimation&, const FigureEventData& event) {
            // Keeps the address of the first event heard. It has to equal FindEvent's pointer:
            // handlers are given the asset's own definition, not a copy, so events can be compared
            // by address.
            if (!heard) heard = &event;
        });
    state().Play("Loop", true);
    state().Update(0.35f);
    EXPECT_EQ(heard, ping);
}

TEST(FigureParsing, MalformedFiguresAreRefusedWithTheReason) {
    // Pairs a figure with a fragment its error must contain. The misspelt "cirle" and "rotaton"
    // are the mistakes under test, so they must stay as they are.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"parts": []})", "no name"},
        {R"({"name": "f", "parts": [{"name": "a", "parent": "b"}]})", "parent b"},
        {R"({"name": "f", "parts": [{"name": "a"}, {"name": "a"}]})", "two parts are named a"},
        {R"({"name": "f", "parts": [{"name": "a", "sprite": {"kind": "cirle"}}]})", "cirle"},
        {R"({"name": "f", "parts": [{"name": "a"}], "animations": [{"name": "m",
            "tracks": [{"part": "a", "property": "rotaton", "keys": [[0, 1]]}]}]})",
         "rotaton"},
        {R"({"name": "f", "parts": [{"name": "a"}], "animations": [{"name": "m",
            "tracks": [{"part": "b", "property": "x", "keys": [[0, 1]]}]}]})",
         "unknown part b"},
        {R"({"name": "f", "events": ["E"], "animations": [{"name": "m",
            "events": [{"name": "F", "time": 0}]}]})",
         "\"F\""},
        {R"({"name": "f", "skins": [{"name": "s", "sprites": {"x": {}}}]})", "unknown part x"},
        {R"({"name": "f",)", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(ParseFigureAsset(c.json, &error), nullptr) << c.json;
        // The last case has an empty reason, which find matches in any text, so for it only the
        // check for a non-empty error says something.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
        EXPECT_FALSE(error.empty()) << c.json;
    }
}

}  // namespace
}  // namespace ww

namespace ww {
namespace {

TEST(FigureLibrary, ABrokenFileIsReportedAndTheOthersStillLoad) {
    // The process id in the name keeps test runs that overlap on one machine out of each other's
    // folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("ww-figures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // library reads it. The broken file sorts first, so finding "good" shows that loading went on
    // past a failure.
    std::ofstream(folder / "a-broken.json") << "{ \"name\": ";
    std::ofstream(folder / "b-good.json")
        << R"({"name": "good", "parts": [{"name": "body", "w": 10, "h": 10}]})";
    FigureLibrary library;
    std::string error;
    EXPECT_FALSE(library.LoadFolder(folder.string(), &error));
    EXPECT_NE(error.find("a-broken.json"), std::string::npos) << error;
    EXPECT_NE(library.Find("good"), nullptr);
    std::filesystem::remove_all(folder);
}

// The folder is parsed on other threads while its caller goes on, even when the library is
// moved meanwhile (the scene takes it over); the outcome is LoadFolder's, in file order.
TEST(FigureLibrary, ALoadBegunEarlyEndsAsLoadFolderWouldWherePutMeanwhile) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("ww-figures-early-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 12; ++i) {
        // Numbering from 10 to 21 keeps two digits throughout, so name order equals number order.
        // The remainder test picks i = 2 and i = 7, so f12 and f17 are the broken ones.
        const std::string name = "f" + std::to_string(10 + i);
        if (i % 5 == 2) {
            std::ofstream(folder / (name + ".json")) << "{ \"name\": \"" << name << "\", ";
        } else {
            std::ofstream(folder / (name + ".json"))
                << R"({"name": ")" << name
                << R"(", "parts": [{"name": "body", "w": 10, "h": 10}]})";
        }
    }
    FigureLibrary early;
    early.BeginLoading(folder.string());
    FigureLibrary taken = std::move(early);
    EXPECT_EQ(taken.Find("f10"), nullptr);  // nothing before the load is finished
    std::string error;
    EXPECT_FALSE(taken.FinishLoading(&error));
    for (int i = 0; i < 12; ++i) {
        const std::string name = "f" + std::to_string(10 + i);
        EXPECT_EQ(taken.Find(name) == nullptr, i % 5 == 2) << name;
    }
    // Both failures must be in the one error text, f12 before f17, whichever thread was done
    // first.
    const size_t first = error.find("f12.json"), second = error.find("f17.json");
    EXPECT_NE(first, std::string::npos) << error;
    EXPECT_NE(second, std::string::npos) << error;
    EXPECT_LT(first, second) << error;
    // The failures were handed over by the first call, so a second one has nothing to report and
    // succeeds.
    EXPECT_TRUE(taken.FinishLoading(&error));  // nothing more to finish
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ww
