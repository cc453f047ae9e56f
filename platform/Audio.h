#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace ww {

// A loaded sound. The backend fills `handle`. The playing time is read from the file the first
// time it is asked for (Length()), not when the clip is loaded: start-up opens no clip.
struct AudioClip {
    std::string name;
    std::filesystem::path path;
    // Known playing time in seconds; 0 until Length() has read it (or set by hand).
    mutable float lengthSeconds = 0.0f;
    std::shared_ptr<void> handle;

    // The playing time: lengthSeconds when known, else read from the file once (0 when it
    // cannot be read).
    float Length() const;

  private:
    mutable bool lengthRead_ = false;
};

// What actually makes sound. Each audio source owns one channel.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Loads a clip (its file is read when it is first played or its length asked); nullptr
    // with a logged reason when it cannot.
    virtual std::shared_ptr<AudioClip> Load(const std::filesystem::path& path) = 0;
    virtual int OpenChannel() = 0;
    virtual void Play(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // Whether the channel still sounds: false once its clip has played to the end or stopped.
    virtual bool IsPlaying(int channel) const = 0;
};

// Plays nothing and remembers what it was asked, for tests and for machines without sound.
class SilentAudioBackend : public AudioBackend {
  public:
    struct Entry {
        enum class Kind { Play, Stop, Volume } kind;
        int channel;
        std::string clip;
        float volume;
        bool loop;
        double time;
    };
    const char* Name() const override { return "silent"; }
    std::shared_ptr<AudioClip> Load(const std::filesystem::path& path) override;
    int OpenChannel() override { return nextChannel_++; }
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    // Until the clip's length has passed on the clock (looping clips, or without a clock,
    // until stopped).
    bool IsPlaying(int channel) const override;

    const std::vector<Entry>& Entries() const { return entries_; }
    void ClearEntries() { entries_.clear(); }
    std::vector<std::string> PlayedClips() const;
    // The clock that stamps entries; the game sets it to its timeline.
    std::function<double()> clock;

  private:
    std::vector<Entry> entries_;
    std::map<int, double> endsAt_;  // by channel, for what plays
    int nextChannel_ = 0;
};

namespace audio {
// The backend in use for the run (silent until one is installed).
AudioBackend& Backend();
void SetBackend(std::unique_ptr<AudioBackend> backend);
// Reads the play time of an Ogg Vorbis file from its headers and pages (no decoding); 0 when
// unknown. See OggLengthOfBytes.
float OggLengthSeconds(const std::filesystem::path& path);
}  // namespace audio

// A sound source on a node: clip, volume, loop, play, stop. Distances are kept for the
// record; the game is flat.
class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    void Play();
    void Stop();
    void SetVolume(float newVolume);
    // Played and not stopped, and the backend still sounds it (a clip ends on its own).
    bool IsPlaying() const;
    int Channel();

  private:
    int channel_ = -1;
    bool playing_ = false;
};

}  // namespace ww
