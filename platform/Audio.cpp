#include "platform/Audio.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "platform/Log.h"
#include "platform/Node.h"

namespace ww {

std::shared_ptr<AudioClip> SilentAudioBackend::Load(const std::filesystem::path& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = path.stem().string();
    clip->path = path;
    clip->lengthSeconds = audio::OggLengthSeconds(path);
    return clip;
}

void SilentAudioBackend::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    entries_.push_back(
        {Entry::Kind::Play, channel, clip.name, volume, loop, clock ? clock() : 0.0});
}

void SilentAudioBackend::Stop(int channel) {
    entries_.push_back({Entry::Kind::Stop, channel, {}, 0.0f, false, clock ? clock() : 0.0});
}

void SilentAudioBackend::SetVolume(int channel, float volume) {
    entries_.push_back({Entry::Kind::Volume, channel, {}, volume, false, clock ? clock() : 0.0});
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
    Current() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

float OggLengthSeconds(const std::filesystem::path& path) {
    // The sample rate sits in the identification header at the start; the last page's granule
    // position is the number of samples. Only the two ends of the file are read.
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0.0f;
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t id = head.find("\x01vorbis");
    if (id == std::string::npos || id + 16 > head.size()) return 0.0f;
    std::uint32_t rate = 0;
    std::memcpy(&rate, head.data() + id + 12, 4);
    if (rate == 0) return 0.0f;
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff tailStart = std::max<std::streamoff>(0, size - 65536);
    in.seekg(tailStart);
    std::string tail(static_cast<size_t>(size - tailStart), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    const size_t last = tail.rfind("OggS");
    if (last == std::string::npos || last + 14 > tail.size()) return 0.0f;
    std::int64_t granule = 0;
    std::memcpy(&granule, tail.data() + last + 6, 8);
    if (granule <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(granule) / rate);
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

void AudioSource::Stop() {
    if (channel_ >= 0) audio::Backend().Stop(channel_);
    playing_ = false;
}

void AudioSource::SetVolume(float newVolume) {
    volume = newVolume;
    if (channel_ >= 0) audio::Backend().SetVolume(channel_, newVolume);
}

}  // namespace ww
