#include "render/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/OggLength.h"
#include "platform/Storage.h"

namespace ww::render {

namespace {

int MixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error != nullptr) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
        if (error != nullptr) *error = std::string("no audio device opens: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    backend->frequency_ = frequency;
    backend->bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    // Channels are handed out one per source; none play on their own.
    Mix_AllocateChannels(0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// A clip is decoded the first time it plays: start-up then reads only the Ogg headers of the
// few hundred word clips instead of decoding every one of them.
struct LazyChunk {
    std::string path;
    Mix_Chunk* chunk = nullptr;
    bool failed = false;
    ~LazyChunk() {
        if (chunk) Mix_FreeChunk(chunk);  // freeing a chunk also stops the channels that play it
    }
    Mix_Chunk* Get() {
        if (!chunk && !failed) {
            // Read through storage: a FIFO or a device in the clip's place never blocks.
            std::string why;
            const auto bytes = storage::ReadFile(path, audio::kMaxOggBytes, &why);
            chunk = bytes
                        ? Mix_LoadWAV_RW(
                              SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
                        : nullptr;
            if (!chunk) {
                failed = true;
                log::Warn("cannot load the sound " + path + ": " +
                          (bytes         ? Mix_GetError()
                           : why.empty() ? "no such file"
                                         : why.c_str()));
            }
        }
        return chunk;
    }
};

}  // namespace

std::shared_ptr<AudioClip> SdlMixerBackend::Load(const std::filesystem::path& path) {
    auto lazy = std::make_shared<LazyChunk>();
    lazy->path = path.string();
    auto clip = std::make_shared<AudioClip>();
    clip->name = path.stem().string();
    clip->path = path;
    clip->lengthSeconds = audio::OggLengthSeconds(path);
    if (clip->lengthSeconds <= 0.0f) {
        // Not an Ogg file we can read the length of: decode now to know it.
        Mix_Chunk* chunk = lazy->Get();
        if (!chunk) return nullptr;
        if (frequency_ > 0 && bytesPerFrame_ > 0) {
            clip->lengthSeconds =
                static_cast<float>(static_cast<double>(chunk->alen) /
                                   (static_cast<double>(frequency_) * bytesPerFrame_));
        }
    }
    clip->handle = lazy;
    return clip;
}

int SdlMixerBackend::OpenChannel() {
    const int channel = nextChannel_++;
    if (Mix_AllocateChannels(-1) < nextChannel_) Mix_AllocateChannels(nextChannel_);
    return channel;
}

void SdlMixerBackend::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    if (!IsChannel(channel)) return;
    auto* lazy = static_cast<LazyChunk*>(clip.handle.get());
    Mix_Chunk* chunk = lazy ? lazy->Get() : nullptr;
    if (chunk == nullptr) {
        log::Once("the sound " + clip.name + " was not loaded by the mixer and stays silent");
        return;
    }
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log::Once("cannot play the sound " + clip.name + ": " + Mix_GetError());
    }
}

void SdlMixerBackend::Stop(int channel) {
    if (IsChannel(channel)) Mix_HaltChannel(channel);
}

void SdlMixerBackend::SetVolume(int channel, float volume) {
    if (IsChannel(channel)) Mix_Volume(channel, MixerVolume(volume));
}

bool SdlMixerBackend::IsPlaying(int channel) const {
    return IsChannel(channel) && Mix_Playing(channel) != 0;
}

std::unique_ptr<AudioBackend> OpenSdlAudio(std::string* error) {
    return SdlMixerBackend::Open(error);
}

}  // namespace ww::render
