/*
 * Plays sounds through one replaceable backend and supplies the silent one that serves until
 * another is set. An AudioSource opens its channel on first use, keeps the number, and passes
 * play, stop and volume on with it. The silent backend logs these requests and works out from its
 * clock and the clip's length when a channel falls quiet.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"
#include "platform/Node.h"

namespace ww {

float AudioClip::Length() const {
    // The flag is set before reading, so a file that yields 0 is not opened again on the next
    // call.
    if (!(lengthSeconds > 0.0f) && !lengthRead_ && !path.empty()) {
        lengthRead_ = true;
        lengthSeconds = audio::OggLengthSeconds(path);
    }
    return lengthSeconds;
}

std::shared_ptr<AudioClip> SilentAudioBackend::Load(const std::filesystem::path& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = path.stem().string();
    clip->path = path;
    return clip;
}

void SilentAudioBackend::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    // At clock 10 a clip of 2.5 seconds ends at 12.5. Infinity keeps the channel sounding until
    // Stop or another Play.
    endsAt_[channel] = loop || !clock ? std::numeric_limits<double>::infinity()
                                      : clock() + static_cast<double>(clip.Length());
    entries_.push_back(
        {Entry::Kind::Play, channel, clip.name, volume, loop, clock ? clock() : 0.0});
}

void SilentAudioBackend::Stop(int channel) {
    endsAt_.erase(channel);
    entries_.push_back({Entry::Kind::Stop, channel, {}, 0.0f, false, clock ? clock() : 0.0});
}

void SilentAudioBackend::SetVolume(int channel, float volume) {
    entries_.push_back({Entry::Kind::Volume, channel, {}, volume, false, clock ? clock() : 0.0});
}

bool SilentAudioBackend::IsPlaying(int channel) const {
    const auto it = endsAt_.find(channel);
    if (it == endsAt_.end()) return false;
    return !clock || clock() < it->second;
}

std::vector<std::string> SilentAudioBackend::PlayedClips() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) {
        if (e.kind == Entry::Kind::Play) names.push_back(e.clip);
    }
    return names;
}

namespace audio {
namespace {
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& Backend() {
    return *Current();
}

void SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null puts the silent backend back, so Backend() has an object to return. References taken
    // from it earlier end here.
    Current() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

}  // namespace audio

int AudioSource::Channel() {
    if (channel_ < 0) channel_ = audio::Backend().OpenChannel();
    return channel_;
}

void AudioSource::Play() {
    if (!clip) {
        log::Once("an audio source on " + node().Path() + " was played without a clip");
        return;
    }
    audio::Backend().Play(Channel(), *clip, volume, loop);
    playing_ = true;
}

bool AudioSource::IsPlaying() const {
    // playing_ stays true when a clip runs out by itself; the backend's answer then makes this
    // false.
    return playing_ && channel_ >= 0 && audio::Backend().IsPlaying(channel_);
}

void AudioSource::Stop() {
    if (channel_ >= 0) audio::Backend().Stop(channel_);
    playing_ = false;
}

void AudioSource::SetVolume(float newVolume) {
    volume = newVolume;
    // Before a channel exists the volume is only stored, and Play hands it over.
    if (channel_ >= 0) audio::Backend().SetVolume(channel_, newVolume);
}

}  // namespace ww
