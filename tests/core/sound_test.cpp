/*
 * Checks the hub's music and short sounds, and the name lookup in the current language. The Sound
 * fixture loads a real scene over a silent backend that records plays and stops, so the tests call
 * the hub, tick the scene and read those entries. Entry times come from the scene's clock and so
 * move only with ticks. The hub and the records controller are reached through statics, which have
 * to be cleared before and after each scene. The NameManager tests need no sound and build what
 * they use themselves.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/NameManager.h"
#include "core/ObjectPooler.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

using Entry = SilentAudioBackend::Entry;

// The hub with records, a pool of `poolSize` sound objects and named clips.
struct Sound {
    // Declared before the scene, so the folders exist before the constructor stores preferences
    // and are destroyed after the scene.
    test::TempFolders folders;
    Scene scene;
    GameController* hub = nullptr;
    DataController* dc = nullptr;
    // Not owned: the backend is handed to SetBackend, and this pointer is good until the
    // destructor replaces it.
    SilentAudioBackend* audio = nullptr;
    // The hub keeps pointers to these clips. A map does not move its elements, so the pointers
    // survive later insertions.
    std::map<std::string, AudioClip> clips;

    explicit Sound(int poolSize = 4, bool music = true, bool effects = true) {
        GameController::instance = nullptr;
        DataController::ResetInstance();
        auto backend = std::make_unique<SilentAudioBackend>();
        audio = backend.get();
        // Ties the entry times to scene time, which lets tests compare them with exact moments
        // such as 1.0.
        audio->clock = [this] { return scene.Time().Now(); };
        audio::SetBackend(std::move(backend));
        // Stored before Load, because the music gets its starting volume while the scene loads.
        preferences::SetInt("IsBGM", music ? 1 : 0);
        preferences::SetInt("IsSFX", effects ? 1 : 0);
        Node& hubNode = scene.Root().AddChild("GameController");
        hub = &hubNode.AddComponent<GameController>();
        ObjectPooler& pooler = hubNode.AddComponent<ObjectPooler>();
        // A size of 0 registers no "sfx" pool at all, which is the missing pool case, not an empty
        // pool.
        if (poolSize > 0)
            pooler.pools.push_back(
                {"sfx", [](Node& n) { n.AddComponent<AudioSource>(); }, poolSize});
        hub->objectPooler = &pooler;
        dc = &hubNode.AddChild("DataController").AddComponent<DataController>();
        for (const char* name :
             {"bgm", "toggle", "confirm", "cancel", "x", "o", "long", "cat1", "cat2"}) {
            clips[name].name = name;
        }
        clips["long"].lengthSeconds = 2.5f;
        hub->bgmAudioClip = &clips["bgm"];
        hub->toggleSound = &clips["toggle"];
        hub->confirmSound = &clips["confirm"];
        hub->cancelSound = &clips["cancel"];
        hub->xSound = &clips["x"];
        hub->oSound = &clips["o"];
        hub->oCatSound = {&clips["cat1"], &clips["cat2"]};
        scene.Load();
        // Loading starts the music. Dropping its entry lets each test count from its own first
        // call.
        audio->ClearEntries();
    }
    // Runs while the scene member is still alive, so neither the statics nor the backend's clock
    // is left pointing into a destroyed fixture.
    ~Sound() {
        GameController::instance = nullptr;
        DataController::ResetInstance();
        audio::SetBackend(nullptr);
    }
    void Run(float seconds) {
        // Rounds to the nearest whole frame at 30 per second: 0.2 s gives 6 ticks and 0.7 s gives
        // 21.
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5f); ++i) scene.Tick(1.0f / 30);
    }
    // Returns copies in the order they were recorded. Entries made later do not appear in an
    // earlier result, so call it again after more ticks.
    std::vector<Entry> Of(Entry::Kind kind) const {
        std::vector<Entry> out;
        for (const Entry& e : audio->Entries()) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }
};

TEST(Sound, MusicStartsLoopingAtItsVolume) {
    // Each round loads a new scene, so the volume seen is the one chosen at loading, not one set
    // by a later toggle.
    for (bool music : {true, false}) {
        Sound s(4, music);
        ASSERT_NE(s.hub->bgmAudioSrc, nullptr);
        EXPECT_EQ(s.hub->bgmAudioSrc->node().Name(), "BGM");
        EXPECT_TRUE(s.hub->bgmAudioSrc->loop);
        EXPECT_TRUE(s.hub->bgmAudioSrc->IsPlaying()) << "music off still plays, silently";
        EXPECT_FLOAT_EQ(s.hub->bgmAudioSrc->volume, music ? 0.2f : 0.0f);
        EXPECT_FLOAT_EQ(s.hub->bgmAudioSrc->minDistance, 10.0f);
        EXPECT_FLOAT_EQ(s.hub->bgmAudioSrc->maxDistance, 30.0f);
    }
}

TEST(Sound, MusicSwitchAndMiniGameVolumes) {
    Sound s;
    s.dc->SetIsBGM(false);
    s.hub->ToggleBackgroundMusic();
    EXPECT_FLOAT_EQ(s.hub->bgmAudioSrc->volume, 0.0f);
    EXPECT_TRUE(s.hub->bgmAudioSrc->IsPlaying());
    // Leaves just the entries of switching on, so that their number and order can be checked.
    s.audio->ClearEntries();
    s.dc->SetIsBGM(true);
    s.hub->ToggleBackgroundMusic();
    // Switching on restarts the track from its start: a stop, then a new play at 0.2.
    ASSERT_EQ(s.audio->Entries().size(), 2u);
    EXPECT_EQ(s.audio->Entries()[0].kind, Entry::Kind::Stop);
    EXPECT_EQ(s.audio->Entries()[1].kind, Entry::Kind::Play);
    EXPECT_FLOAT_EQ(s.audio->Entries()[1].volume, 0.2f);
    EXPECT_TRUE(s.audio->Entries()[1].loop);

    s.hub->BGVolumeDown();
    EXPECT_FLOAT_EQ(s.hub->bgmAudioSrc->volume, 0.1f);
    s.hub->BGVolumeRestore();
    EXPECT_FLOAT_EQ(s.hub->bgmAudioSrc->volume, 0.2f);
    // The hub is not told of this change through ToggleBackgroundMusic. The volume is still 0.2
    // here, so the zeros below show that lowering and restoring look at the setting themselves and
    // cannot bring back music that is off.
    s.dc->SetIsBGM(false);
    s.hub->BGVolumeDown();
    EXPECT_FLOAT_EQ(s.hub->bgmAudioSrc->volume, 0.0f);
    s.hub->BGVolumeRestore();
    EXPECT_FLOAT_EQ(s.hub->bgmAudioSrc->volume, 0.0f);
}

TEST(Sound, EffectsOffSilenceAllButTheToggle) {
    Sound s(4, true, false);
    s.hub->PlayConfirmSound();
    s.hub->PlayCancelSound();
    s.hub->PlayXSound();
    s.hub->PlayCatOSound();
    s.hub->PlayToggleSound();
    EXPECT_EQ(s.audio->PlayedClips(), (std::vector<std::string>{"toggle"}));
    s.hub->PlaySfx(&s.clips["o"], 0.9f);  // direct calls do not look at the setting
    EXPECT_EQ(s.audio->PlayedClips().back(), "o");
}

TEST(Sound, NamedEffectsUseTheirVolumes) {
    Sound s;
    s.hub->PlayConfirmSound();
    s.hub->PlayCancelSound();
    // Has no clip of its own in the fixture: it plays the "x" clip at 0.5.
    s.hub->PlayXBigSound();
    s.hub->PlayHouseCatSelectSound();
    const auto plays = s.Of(Entry::Kind::Play);
    // Stops the test here if a sound is missing, since the lines below index four entries in call
    // order.
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
    EXPECT_EQ(plays[2].clip, "x");
    EXPECT_FLOAT_EQ(plays[2].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[3].volume, 0.1f);
}

TEST(Sound, AShortSoundStopsAfterOneSecondWhateverItsLength) {
    Sound s;
    s.hub->PlaySfx(&s.clips["long"], 0.9f);
    // Stays short of frame 30, the one at 1.0 s; the next run passes it. The clip declares 2.5 s,
    // so a stop at 1.0 can only come from the fixed limit.
    s.Run(0.95f);
    EXPECT_TRUE(s.Of(Entry::Kind::Stop).empty());
    s.Run(0.1f);
    ASSERT_EQ(s.Of(Entry::Kind::Stop).size(), 1u);
    EXPECT_NEAR(s.Of(Entry::Kind::Stop)[0].time, 1.0, 1e-6);
}

TEST(Sound, ThePoolIsARingAndTheOlderRoutineCutsTheNewerSound) {
    Sound s(2);
    s.hub->PlaySfx(&s.clips["o"], 0.3f);  // object A at 0.0
    s.Run(0.2f);
    s.hub->PlaySfx(&s.clips["x"], 0.3f);  // object B at 0.2
    s.Run(0.2f);
    s.hub->PlaySfx(&s.clips["long"], 0.3f);  // A again at 0.4: takes over the oldest object
    const auto plays = s.Of(Entry::Kind::Play);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[2].channel, plays[0].channel);
    // 12 frames have passed and 21 more reach 1.1 s. Object B is due to stop at 1.2 and A's second
    // routine at 1.4, so A's first routine is the one that ends within this run. The "long" clip
    // is heard for 0.6 s instead of a full second.
    s.Run(0.7f);
    // A's first routine ends at 1.0 and stops the channel, cutting the sound started at 0.4.
    const auto stops = s.Of(Entry::Kind::Stop);
    ASSERT_GE(stops.size(), 1u);
    EXPECT_EQ(stops[0].channel, plays[0].channel);
    EXPECT_NEAR(stops[0].time, 1.0, 1e-6);
}

TEST(Sound, AMissingPoolSkipsShortSoundsWithOneLine) {
    Sound s(0);
    s.hub->PlayConfirmSound();
    s.hub->PlayConfirmSound();
    EXPECT_TRUE(s.audio->PlayedClips().empty());
    int lines = 0;
    // Adds 1 for each log line that mentions the pool. Two skipped sounds must give a total of 1.
    for (const auto& line : s.folders.lines) lines += line.find("sound pool") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(Sound, OneOfAnArrayIsDrawnByTheRandomSource) {
    Sound s;
    // The scripted draws serve as indexes into oCatSound: 1 picks "cat2", then 0 picks "cat1".
    random::Script({1, 0});
    s.hub->PlayCatOSound();
    s.hub->PlayCatOSound();
    EXPECT_EQ(s.audio->PlayedClips(), (std::vector<std::string>{"cat2", "cat1"}));
}

TEST(Sound, GoHomeFiresFirstThenPlaysCancel) {
    Sound s;
    std::vector<std::string> order;
    // The handler notes how many clips had been played when it ran. "home:0" therefore proves that
    // the event came before the cancel sound.
    const Subscription token = s.hub->onGetHome.Subscribe(
        [&] { order.push_back("home:" + std::to_string(s.audio->PlayedClips().size())); });
    s.hub->GoHome();
    EXPECT_EQ(order, (std::vector<std::string>{"home:0"}));
    EXPECT_EQ(s.audio->PlayedClips(), (std::vector<std::string>{"cancel"}));
}

TEST(NameManager, LookupByKeyInTheCurrentLanguage) {
    test::TempFolders folders;
    NameData first, duplicate;
    for (size_t i = 0; i < 9; ++i) {
        // Slot 0 is both the lookup key and the text of language 1. Language n reads slot n - 1,
        // so language 3 finds "store-3".
        first.stringKey[i] = i == 0 ? "STORE" : "store-" + std::to_string(i + 1);
        duplicate.stringKey[i] = "dup-" + std::to_string(i + 1);
    }
    duplicate.stringKey[0] = "STORE";
    Scene scene;
    // A hub left in the static would make the one added next remove itself as a second hub.
    GameController::instance = nullptr;
    GameController& hub = scene.Root().AddChild("Hub").AddComponent<GameController>();
    NameManager& names = scene.Root().AddChild("Names").AddComponent<NameManager>();
    names.nameDatas = {first, duplicate};
    scene.Load();
    hub.lang = 1;
    EXPECT_EQ(names.FindNameData("STORE"), "STORE");
    hub.lang = 3;
    EXPECT_EQ(names.FindNameData("STORE"), "store-3") << "the first entry wins";
    EXPECT_EQ(names.FindNameData("Missing key"), "Missing key");
    EXPECT_EQ(names.FindNameData("store"), "store") << "keys match case";
    WordData word;
    word.engWord = "cat";
    word.hindiWord = "बिल्ली";
    EXPECT_EQ(hub.GetUserWord(word), "बिल्ली");
    // Language 0 has no word of its own and falls back to the English one.
    hub.lang = 0;
    EXPECT_EQ(hub.GetUserWord(word), "cat");
    GameController::instance = nullptr;
}

TEST(NameManager, TranslationTableRowsAreChecked) {
    std::vector<std::string> problems;
    // The second row has two of the nine columns, so slots 2 to 8 are filled with its key,
    // "Short". The blank line at the end makes no row, and the whole text yields a single problem.
    const auto table = ParseTranslationTable("A\tb\tc\td\te\tf\tg\th\ti\nShort\tx\n\n", &problems);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].stringKey[8], "i");
    EXPECT_EQ(table[1].stringKey[1], "x");
    EXPECT_EQ(table[1].stringKey[5], "Short") << "missing columns show the key";
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace ww
