/*
 * Drives the cat controller through its idles, presses, reward events and skins, first in a small
 * hand-built scene and then in the whole game. The LobbyCat fixture wires a hub, the records and
 * three cats of different kinds, loads the scene, and lets the tests set the hub's flags and call
 * the controllers directly. Scripted random numbers, a silent audio backend that lists its clips
 * and an address opener that only records make each outcome exact. The singletons, the backend and
 * the opener are shared by the whole process, so the fixtures reset them. LobbyCatInTheGame
 * repeats the press path by taps, where the real reward clears its own flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPooler.h"
#include "data/SaveSystem.h"
#include "platform/Figure.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "support/GameFixture.h"
#include "ui/DailyReward.h"
#include "ui/LobbyCatController.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

// A small cat with every animation the controller names; the two reward animations raise
// "Reward_Sound" and then "Reward_End".
constexpr const char* kCat = R"({
  "name": "probe-cat", "width": 100, "height": 100,
  "events": ["Reward_Sound", "Reward_End"],
  "parts": [{"name": "body", "w": 10, "h": 10, "sprite": {"kind": "circle"}}],
  "skins": [{"name": "0", "sprites": {}}, {"name": "1", "sprites": {}}, {"name": "2", "sprites": {}}],
  "animations": [
    {"name": "Idle_0", "duration": 1}, {"name": "Idle_1", "duration": 1},
    {"name": "Idle_2", "duration": 1}, {"name": "Review", "duration": 1},
    {"name": "Score_Low", "duration": 1}, {"name": "Fish", "duration": 1},
    {"name": "Score_Reward_Idle", "duration": 1},
    {"name": "Daily_Reward", "duration": 1,
     "events": [{"name": "Reward_Sound", "time": 0.2}, {"name": "Reward_End", "time": 0.6}]},
    {"name": "Score_Reward", "duration": 1,
     "events": [{"name": "Reward_Sound", "time": 0.3}, {"name": "Reward_End", "time": 0.9}]}
  ]
})";

// Only counts: it pays nothing and leaves the hub's readyReward as it was, so a test that goes on
// after collecting has to clear that flag itself.
class CountingReward : public DailyReward {
  public:
    int collected = 0;
    void GetReward() override { ++collected; }
};

// The hub, the records and three cats (lobby, plain, results) on the probe figure. Public, so
// the case tables can point at the cats.
class LobbyCat : public ::testing::Test {
  public:
    // Everything a cat uses is in place before scene.Load(): the hub with its pool and sounds, the
    // records, each cat's kind, and the lobby cat's button, reward and link.
    LobbyCat() {
        // Both singletons outlive a single test, so they are cleared before this scene makes its
        // own hub and records.
        GameController::instance = nullptr;
        DataController::ResetInstance();
        auto backend = std::make_unique<SilentAudioBackend>();
        // The plain pointer is taken before the move, which empties the unique_ptr. It stays
        // usable until the destructor replaces the backend.
        audio = backend.get();
        audio::SetBackend(std::move(backend));
        std::string error;
        asset = ParseFigureAsset(kCat, &error);
        EXPECT_TRUE(asset) << error;
        catO.name = "cat_o";
        bubble.name = "bubble";

        Node& hubNode = scene.Root().AddChild("Hub");
        hub = &hubNode.AddComponent<GameController>();
        ObjectPooler& pooler = hubNode.AddComponent<ObjectPooler>();
        pooler.pools.push_back({"sfx", [](Node& n) { n.AddComponent<AudioSource>(); }, 4});
        hub->objectPooler = &pooler;
        // Each list holds a single clip, so the name that is played is known whichever entry is
        // picked.
        hub->oCatSound = {&catO};
        hub->bubbleSound = {&bubble};
        records = &hubNode.AddChild("Records").AddComponent<DataController>();

        lobby = &AddCat("LobbyCat", FaceCatState::LOBBY);
        lobby->catButton = &lobby->node().AddComponent<Button>();
        // The press handler keeps its own copy of the cat pointer, so Press() on the button leads
        // straight into ActionCatButton(). The other two cats get neither a button nor a reward.
        lobby->catButton->OnPress([cat = lobby] { cat->ActionCatButton(); });
        lobby->dailyReward = &lobby->node().AddComponent<CountingReward>();
        lobby->PLAYSTORE_LINK = "https://store.example/whisker-words";
        plain = &AddCat("PlainCat", FaceCatState::NORMAL);
        result = &AddCat("ResultCat", FaceCatState::RESULT);
        scene.Load();
        // The opener captures the fixture, which is why the destructor has to take it away again.
        services::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // This body runs before the members are destroyed, so no process-wide hook or instance still
    // points into the fixture when the scene goes.
    ~LobbyCat() override {
        services::SetUrlOpener(nullptr);
        GameController::instance = nullptr;
        DataController::ResetInstance();
        audio::SetBackend(nullptr);
    }
    // The display borrows the asset that the fixture owns. The kind is set right after the
    // controller is added, and for the three standard cats that is before the scene loads.
    LobbyCatController& AddCat(const std::string& name, FaceCatState state) {
        Node& node = scene.Root().AddChild(name);
        node.AddComponent<FigureDisplay>(asset.get());
        LobbyCatController& cat = node.AddComponent<LobbyCatController>();
        cat.faceCatState = state;
        return cat;
    }
    // Reads through skeletonAnimation, so it is only for cats that have a figure; the bare cat
    // further down is checked by its state instead.
    static std::string Animation(const LobbyCatController& cat) {
        return cat.skeletonAnimation->AnimationState().CurrentAnimationName();
    }
    // Adding a half before the cast rounds to the nearest frame, so a product just below a whole
    // number does not lose one: 0.1 seconds is 3 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i) scene.Tick(1.0f / 30.0f);
    }

    test::TempFolders folders;
    SilentAudioBackend* audio = nullptr;
    // Declared before the scene, as are the clips, and so destroyed after it: the displays and the
    // hub hold plain pointers to them.
    std::unique_ptr<FigureAsset> asset;
    AudioClip catO, bubble;
    Scene scene;
    GameController* hub = nullptr;
    DataController* records = nullptr;
    LobbyCatController* lobby = nullptr;
    LobbyCatController* plain = nullptr;
    LobbyCatController* result = nullptr;
    std::vector<std::string> opened;
};

TEST_F(LobbyCat, RestsInTheIdleOfItsKind) {
    // The cat is a pointer to a fixture member, read through this->*c.cat. A waiting reward wins
    // over a review, and only the lobby cat heeds either flag. The plain cat uses the random
    // number as it is, while the results cat adds one: a 0 gives Idle_1 and a 1 gives Idle_2, so
    // it never rests in Idle_0.
    struct Case {
        const char* name;
        LobbyCatController* LobbyCat::*cat;
        bool reward, review;
        std::vector<int> random;
        const char* animation;
        bool pressable;
        const char* state;
    } cases[] = {
        {"reward before review", &LobbyCat::lobby, true, true, {}, "Daily_Reward", true, "reward"},
        {"reward alone", &LobbyCat::lobby, true, false, {}, "Daily_Reward", true, "reward"},
        {"review", &LobbyCat::lobby, false, true, {}, "Review", true, "review"},
        {"idle", &LobbyCat::lobby, false, false, {}, "Idle_0", false, "idle"},
        {"plain 0", &LobbyCat::plain, true, true, {0}, "Idle_0", false, ""},
        {"plain 1", &LobbyCat::plain, false, false, {1}, "Idle_1", false, ""},
        {"plain 2", &LobbyCat::plain, false, false, {2}, "Idle_2", false, ""},
        {"results 0", &LobbyCat::result, false, false, {0}, "Idle_1", false, ""},
        {"results 1", &LobbyCat::result, true, true, {1}, "Idle_2", false, ""},
    };
    for (const Case& c : cases) {
        LobbyCatController& cat = *(this->*c.cat);
        hub->readyReward = c.reward;
        hub->reviewIconFlag = c.review;
        // The script has to be set before DoIdle(), which draws the number. The cases reuse the
        // same cats, so each call must also replace what the case before left.
        random::Script(c.random);
        cat.DoIdle();
        EXPECT_EQ(Animation(cat), c.animation) << c.name;
        EXPECT_TRUE(cat.skeletonAnimation->AnimationState().Current().loop) << c.name;
        // The other cats have no button to read, and their empty state column is not compared.
        if (cat.faceCatState == FaceCatState::LOBBY) {
            EXPECT_EQ(cat.catButton->interactable, c.pressable) << c.name;
            EXPECT_EQ(cat.lobbyCatState, c.state) << c.name;
        }
    }
}

TEST_F(LobbyCat, APressTurnsTheButtonOffAndDoesWhatTheStateOffers) {
    // The cast holds because the constructor put a CountingReward there.
    auto& reward = static_cast<CountingReward&>(*lobby->dailyReward);
    hub->readyReward = true;
    hub->reviewIconFlag = true;
    lobby->DoIdle();
    EXPECT_TRUE(lobby->catButton->Press());
    EXPECT_EQ(reward.collected, 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(lobby->catButton->interactable);
    // The review flag is still set, yet the cat rests in Idle_0 with its button off: the next
    // offer waits for another DoIdle().
    EXPECT_EQ(Animation(*lobby), "Idle_0");

    hub->readyReward = false;  // collected
    lobby->DoIdle();
    EXPECT_TRUE(lobby->catButton->Press());
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/whisker-words"});
    EXPECT_EQ(reward.collected, 1);
    EXPECT_FALSE(hub->reviewIconFlag);
    // LoadInt gives back a record whose field x0fj3c2 holds the stored number.
    EXPECT_EQ(SaveSystem::LoadInt("Review")->x0fj3c2, 1);
    EXPECT_EQ(Animation(*lobby), "Idle_0");

    // With both flags off the state is idle, so the button refuses the press and the store page is
    // not opened a second time.
    lobby->DoIdle();
    EXPECT_FALSE(lobby->catButton->Press());
    EXPECT_EQ(opened.size(), 1u);
}

// The flag promises a reward but no component can give it. The press then only turns the button
// off and rests, and must not fall through to the review.
TEST_F(LobbyCat, WithoutADailyRewardAPressOutsideTheReviewOnlyRests) {
    lobby->dailyReward = nullptr;
    hub->readyReward = true;
    lobby->DoIdle();
    lobby->ActionCatButton();
    EXPECT_EQ(Animation(*lobby), "Idle_0");
    EXPECT_FALSE(lobby->catButton->interactable);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(records->didReview, 0);
}

TEST_F(LobbyCat, RewardEventsBubbleThenPurrIntoTheRewardIdle) {
    // The two times repeat those of the events in kCat and have to be changed together with them.
    struct Case {
        LobbyCatController* LobbyCat::*cat;
        const char* animation;
        float sound, end;
    } cases[] = {
        {&LobbyCat::result, "Score_Reward", 0.3f, 0.9f},
        {&LobbyCat::lobby, "Daily_Reward", 0.2f, 0.6f},
    };
    for (const Case& c : cases) {
        LobbyCatController& cat = *(this->*c.cat);
        audio->ClearEntries();
        if (std::string(c.animation) == "Score_Reward") {
            cat.GetFish();
        } else {
            // Played directly and looped, as DoIdle() would do, so that the case does not depend
            // on the hub's flags.
            cat.skeletonAnimation->AnimationState().Play(c.animation, true);
        }
        EXPECT_EQ(Animation(cat), c.animation);
        // Stops just after the first event: for Score_Reward at about 0.35 seconds, past 0.3 and
        // well before 0.9.
        Run(c.sound + 0.05f);
        EXPECT_EQ(audio->PlayedClips(), std::vector<std::string>{"bubble"}) << c.animation;
        // Brings the total to about 0.95 seconds, past Reward_End but still within the animation's
        // one second. That event leads into the same idle and the same "cat_o" sound that
        // GetIdle() gives.
        Run(c.end - c.sound);
        EXPECT_EQ(audio->PlayedClips(), (std::vector<std::string>{"bubble", "cat_o"}))
            << c.animation;
        EXPECT_EQ(Animation(cat), "Score_Reward_Idle") << c.animation;
    }
}

TEST_F(LobbyCat, TheOtherReactionsPlayTheirAnimations) {
    result->DoPoor();
    EXPECT_EQ(Animation(*result), "Score_Low");
    result->DoFish();
    EXPECT_EQ(Animation(*result), "Fish");
    audio->ClearEntries();
    result->GetIdle();
    EXPECT_EQ(Animation(*result), "Score_Reward_Idle");
    EXPECT_EQ(audio->PlayedClips(), std::vector<std::string>{"cat_o"});
}

TEST_F(LobbyCat, EveryCatWearsTheChosenSkinAndTheResultsCatKeepsItsPose) {
    EXPECT_EQ(lobby->skeleton->Skin(), "0");
    records->SetSkinNumber(2);
    // SetSkinNumber() only changes the record; each cat puts the skin on when told to, or when it
    // is activated again as in the loop below.
    lobby->SkinChange();
    EXPECT_EQ(lobby->skeleton->Skin(), "2");
    EXPECT_EQ(plain->skeleton->Skin(), "0") << "until it changes its skin";

    // Gives the results cat a pose other than an idle, so that a restart of its animation on
    // activation would show.
    result->DoPoor();
    hub->reviewIconFlag = true;
    for (LobbyCatController* cat : {lobby, plain, result}) {
        cat->node().SetActive(false);
        cat->node().SetActive(true);
        EXPECT_EQ(cat->skeleton->Skin(), "2");
    }
    EXPECT_EQ(Animation(*result), "Score_Low");
    EXPECT_EQ(Animation(*lobby), "Review");
    EXPECT_TRUE(lobby->catButton->interactable);
}

TEST_F(LobbyCat, ACatWithoutAFigureStillFollowsThePressStates) {
    Node& node = scene.Root().AddChild("Bare");
    // Added after the scene was loaded, so its start comes with the frames run below.
    LobbyCatController& bare = node.AddComponent<LobbyCatController>();
    bare.faceCatState = FaceCatState::LOBBY;
    bare.catButton = &node.AddComponent<Button>();
    hub->reviewIconFlag = true;
    Run(0.1f);  // its start
    EXPECT_FALSE(bare.isFirst);
    EXPECT_EQ(bare.lobbyCatState, "review");
    EXPECT_TRUE(bare.catButton->interactable);
    EXPECT_TRUE(folders.Logged("has no figure"));
}

// ---- The lobby cat of the game, pressed through the lobby ------------------------------------

class LobbyCatInTheGame : public ::testing::Test {
  protected:
    // The openers set by these tests write to a vector local to the test, so the hook is dropped
    // before another test could call it.
    ~LobbyCatInTheGame() override { services::SetUrlOpener(nullptr); }
    // The options screen hides the lobby, and closing it shows the lobby again, which makes the
    // cat choose its state afresh. A screen that leaves the lobby showing beneath it would not do.
    static void ShowLobbyAgain(test::Game& game) {
        UIManager& nav = *game.scene->FindComponent<UIManager>(true);
        nav.OpenOptionPanel();
        nav.CloseOptionPanel();
    }
    test::TempFolders folders;
};

TEST_F(LobbyCatInTheGame, OffersTheRewardBeforeTheReviewAndOpensTheStorePageOnce) {
    test::Game game(folders);
    std::vector<std::string> opened;
    services::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::string path = "Canvas/LobbyPanel/LobbyCat";
    LobbyCatController& cat = *game.At(path).GetComponent<LobbyCatController>();
    cat.PLAYSTORE_LINK = "https://store.example/whisker-words";
    // The flags are set before the lobby is first shown, because the cat reads them at that
    // moment.
    game.hub->readyReward = true;
    game.hub->reviewIconFlag = true;
    game.Run(2.1f);
    ASSERT_TRUE(game.Tap("Canvas/StartPanel/EnterButton"));
    EXPECT_EQ(cat.lobbyCatState, "reward");

    EXPECT_TRUE(game.Tap(path));
    EXPECT_FALSE(game.hub->readyReward) << "the press collects the reward";
    // The first press turned the button off, and only another showing of the lobby offers
    // something again.
    EXPECT_FALSE(game.Tap(path)) << "one press per showing";
    EXPECT_TRUE(opened.empty());

    ShowLobbyAgain(game);
    EXPECT_EQ(cat.lobbyCatState, "review");
    EXPECT_TRUE(game.Tap(path));
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/whisker-words"});
    EXPECT_EQ(SaveSystem::LoadInt("Review")->x0fj3c2, 1);

    ShowLobbyAgain(game);
    EXPECT_EQ(cat.lobbyCatState, "idle");
    EXPECT_FALSE(game.Tap(path));
    EXPECT_EQ(opened.size(), 1u);
}

// PLAYSTORE_LINK is left as the game sets it. The opener is still replaced, so an attempt to open
// anything would be seen in the list.
TEST_F(LobbyCatInTheGame, WithoutAStorePageTheReviewIsRecordedAndNothingOpens) {
    test::Game game(folders);
    std::vector<std::string> opened;
    services::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    game.hub->reviewIconFlag = true;
    game.Run(2.1f);
    ASSERT_TRUE(game.Tap("Canvas/StartPanel/EnterButton"));
    ASSERT_TRUE(game.Tap("Canvas/LobbyPanel/LobbyCat"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(game.records->didReview, 1);
    EXPECT_FALSE(game.hub->reviewIconFlag);
    EXPECT_TRUE(folders.Logged("no store page"));
}

}  // namespace
}  // namespace ww
