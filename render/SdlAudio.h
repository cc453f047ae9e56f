#pragma once

// Sound through SDL_mixer: every audio source gets a mixer channel of its own, clips are decoded
// into memory when loaded.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Audio.h"

namespace ww::render {

class SdlMixerBackend : public AudioBackend {
  public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kChunkFrames = 1024;

    // nullptr with `error` set when no audio device opens.
    static std::unique_ptr<SdlMixerBackend> Open(std::string* error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* Name() const override { return "SDL_mixer"; }
    std::shared_ptr<AudioClip> Load(const std::filesystem::path& path) override;
    int OpenChannel() override;
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;

    int ChannelCount() const { return nextChannel_; }
    // The device's format once open: frames a second and bytes per frame.
    int Frequency() const { return frequency_; }
    int BytesPerFrame() const { return bytesPerFrame_; }

  private:
    SdlMixerBackend() = default;
    bool IsChannel(int channel) const { return channel >= 0 && channel < nextChannel_; }

    int frequency_ = 0;
    int bytesPerFrame_ = 0;
    int nextChannel_ = 0;
};

// The mixer backend, or nullptr with the reason (the game then logs it once and runs silent).
std::unique_ptr<AudioBackend> OpenSdlAudio(std::string* error);

}  // namespace ww::render
