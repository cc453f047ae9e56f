#pragma once

// Sound through SDL_mixer: every audio source gets a mixer channel of its own; short clips are
// decoded into memory on their first play, long ones (the music) stream from their file. The
// device opens on a thread of its own, so the first frame does not wait for it.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/Audio.h"

namespace ww::render {

class SdlMixerBackend : public AudioBackend {
  public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kChunkFrames = 1024;

    // Files larger than this (the music; the effects and words are a few kilobytes) stream
    // instead of being decoded whole.
    static constexpr std::uintmax_t kStreamFromBytes = 256 * 1024;

    // Starts opening the device and returns at once. Until it is open every sound is silent,
    // but looping ones (the music) start when it opens.
    static std::unique_ptr<SdlMixerBackend> OpenInBackground();
    // Opens the device and waits for it; nullptr with `error` set when no audio device opens.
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

    // Called once a frame while opening: takes the device once the thread has opened it.
    // False once that is settled; then Failure() tells whether it failed and why.
    bool FinishOpening();
    const std::string& Failure() const { return failure_; }
    bool IsOpen() const { return open_; }

    int ChannelCount() const { return nextChannel_; }
    // The device's format once open: frames a second and bytes per frame.
    int Frequency() const { return frequency_; }
    int BytesPerFrame() const { return bytesPerFrame_; }

  private:
    SdlMixerBackend() = default;
    bool IsChannel(int channel) const { return channel >= 0 && channel < nextChannel_; }
    void OpenDevice();  // on the opening thread
    void StartPlaying(int channel, const AudioClip& clip, float volume, bool loop);

    // What was asked while the device was opening: the looping sounds still wanted.
    struct Waiting {
        std::shared_ptr<void> handle;
        AudioClip clip;
        float volume = 1.0f;
    };
    std::map<int, Waiting> waiting_;
    std::thread opener_;
    std::atomic<bool> opened_{false};  // the thread is done
    bool deviceOpen_ = false;          // written by the thread before `opened_`
    bool subsystemStarted_ = false;    // likewise
    std::string threadFailure_;        // likewise
    bool open_ = false;
    bool settled_ = false;
    std::string failure_;
    int musicChannel_ = -1;  // the channel whose clip streams, -1 for none
    int frequency_ = 0;
    int bytesPerFrame_ = 0;
    int nextChannel_ = 0;
};

// The mixer backend with its device open, or nullptr with the reason.
std::unique_ptr<AudioBackend> OpenSdlAudio(std::string* error);

}  // namespace ww::render
