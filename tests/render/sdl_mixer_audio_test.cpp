#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <SDL_mixer.h>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "render/SdlAudio.h"

namespace ww::render {
namespace {

std::filesystem::path AnyOgg() {
    const std::filesystem::path sounds = std::filesystem::path(WW_SOURCE_ASSETS) / "sounds";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sounds, ec)) {
        if (entry.path().extension() == ".ogg") return entry.path();
    }
    return {};
}

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No sound card in a test run: SDL's dummy driver mixes into nothing.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        backend_ = OpenSdlAudio(&error);
        ASSERT_NE(backend_, nullptr) << error;
    }

    std::unique_ptr<AudioBackend> backend_;
};

TEST_F(MixerTest, LoadsAnOggWithItsLength) {
    const std::filesystem::path ogg = AnyOgg();
    if (ogg.empty()) GTEST_SKIP() << "no .ogg in assets/sounds";
    const std::shared_ptr<AudioClip> clip = backend_->Load(ogg);
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->handle, nullptr);
    EXPECT_EQ(clip->name, ogg.stem().string());
    EXPECT_GT(clip->Length(), 0.0f);
    // The decoded length agrees with the one the file's headers declare.
    const float declared = audio::OggLengthSeconds(ogg);
    if (declared > 0.0f) {
        EXPECT_NEAR(clip->Length(), declared, 0.05f);
    }

    const int first = backend_->OpenChannel();
    const int second = backend_->OpenChannel();
    EXPECT_NE(first, second);
    backend_->Play(second, *clip, 0.5f, true);
    backend_->SetVolume(second, 0.25f);
    backend_->Stop(second);
}

TEST_F(MixerTest, AMissingFileLoadsNothingAndSaysWhy) {
    std::string logged;
    const log::Sink previous =
        log::SetSink([&logged](std::string_view, std::string_view line) { logged.append(line); });
    const auto clip = backend_->Load("/nonexistent/meow.ogg");
    log::SetSink(previous);
    EXPECT_EQ(clip, nullptr);
    EXPECT_NE(logged.find("/nonexistent/meow.ogg"), std::string::npos) << logged;
}

// The device opens on a thread: what loops (the music) starts once it is open, and a long clip
// streams from its file instead of being decoded whole.
TEST(MixerOpening, TheMusicAskedForWhileOpeningStreamsOnceOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path music =
        std::filesystem::path(WW_SOURCE_ASSETS) / "sounds" / "bgm.ogg";
    const std::filesystem::path effect = AnyOgg();
    auto backend = SdlMixerBackend::OpenInBackground();
    const auto song = backend->Load(music);
    const auto click = backend->Load(effect);
    ASSERT_NE(song, nullptr);
    ASSERT_NE(click, nullptr);
    ASSERT_GT(std::filesystem::file_size(music), SdlMixerBackend::kStreamFromBytes);
    const int musicChannel = backend->OpenChannel();
    const int effectChannel = backend->OpenChannel();
    backend->Play(musicChannel, *song, 0.2f, true);
    backend->Play(effectChannel, *click, 0.3f, false);
    backend->SetVolume(musicChannel, 0.1f);
    // The mixer library is loaded by the opening thread: until the device is taken, questions
    // are answered without it.
    EXPECT_FALSE(backend->IsPlaying(musicChannel));
    while (backend->FinishOpening()) std::this_thread::yield();
    ASSERT_TRUE(backend->IsOpen()) << backend->Failure();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(0.1f * MIX_MAX_VOLUME + 0.5f));
    EXPECT_EQ(Mix_Playing(effectChannel), 0) << "a short sound asked for before the device is late";
    backend->Stop(musicChannel);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace ww::render
