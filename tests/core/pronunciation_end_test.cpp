// A study list's sound button comes back when the word has actually been heard to its end,
// not after whatever length the clip's file declares.
#include <gtest/gtest.h>

#include <limits>

#include "core/GameController.h"
#include "core/ObjectPooler.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "support/TestEnv.h"
#include "ui/StudySlot.h"

namespace ww {
namespace {

// A mixer that hears each clip for `heardSeconds`, whatever its file claims.
class HeardFor : public SilentAudioBackend {
  public:
    explicit HeardFor(double heardSeconds) : heard_(heardSeconds) {}
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override {
        SilentAudioBackend::Play(channel, clip, volume, loop);
        started_[channel] = clock();
    }
    bool IsPlaying(int channel) const override {
        const auto it = started_.find(channel);
        return SilentAudioBackend::IsPlaying(channel) && it != started_.end() &&
               clock() < it->second + heard_;
    }

  private:
    double heard_;
    std::map<int, double> started_;
};

TEST(PronunciationEnd, TheButtonComesBackWhenTheClipEndsNotWhenItsFileSaysSo) {
    const struct {
        float declared;  // the length read from the file
        double heard;    // how long it actually sounds
        float backBy;    // the button is back after this long
    } cases[] = {
        {1e6f, 0.4, 0.5f},                                    // a forged length
        {std::numeric_limits<float>::infinity(), 0.4, 0.5f},  // and an absurd one
        {0.4f, 10.0, 0.5f},  // the declared length is the longest wait
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared);
        test::TempFolders folders;
        GameController::instance = nullptr;
        DataController::ResetInstance();
        {
            Scene scene;
            auto backend = std::make_unique<HeardFor>(c.heard);
            backend->clock = [&scene] { return scene.Time().Now(); };
            audio::SetBackend(std::move(backend));
            Node& hubNode = scene.Root().AddChild("GameController");
            GameController& hub = hubNode.AddComponent<GameController>();
            ObjectPooler& pooler = hubNode.AddComponent<ObjectPooler>();
            pooler.pools.push_back({"sfx", [](Node& n) { n.AddComponent<AudioSource>(); }, 2});
            hub.objectPooler = &pooler;
            hubNode.AddChild("DataController").AddComponent<DataController>();
            Node& slotNode = scene.Root().AddChild("Slot");
            StudySlot& slot = slotNode.AddComponent<StudySlot>();
            slot.soundButton = &slotNode.AddChild("SoundButton").AddComponent<Button>();
            scene.Load();

            AudioClip clip;
            clip.name = "word";
            clip.lengthSeconds = c.declared;
            slot.soundButton->interactable = false;
            hub.PlayPhonix(&clip, 1.0f, &slot);
            scene.Tick(0.2f);
            EXPECT_FALSE(slot.soundButton->interactable) << "still sounding";
            for (int i = 0; i < 9; ++i) scene.Tick((c.backBy - 0.2f) / 9);
            EXPECT_TRUE(slot.soundButton->interactable);
        }
        GameController::instance = nullptr;
        DataController::ResetInstance();
        audio::SetBackend(nullptr);
    }
}

}  // namespace
}  // namespace ww
