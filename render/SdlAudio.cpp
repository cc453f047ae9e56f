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

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::OpenInBackground() {
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    backend->opener_ = std::thread([raw = backend.get()] { raw->OpenDevice(); });
    return backend;
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    std::unique_ptr<SdlMixerBackend> backend = OpenInBackground();
    backend->opener_.join();
    backend->FinishOpening();
    if (!backend->IsOpen()) {
        if (error != nullptr) *error = backend->Failure();
        return nullptr;
    }
    return backend;
}

void SdlMixerBackend::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        threadFailure_ = std::string("no audio: ") + SDL_GetError();
    } else {
        subsystemStarted_ = true;
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
            threadFailure_ = std::string("no audio device opens: ") + Mix_GetError();
        } else {
            deviceOpen_ = true;
        }
    }
    // SDL keeps per-thread error text; a thread it did not make must free it itself.
    SDL_TLSCleanup();
    opened_.store(true, std::memory_order_release);
}

bool SdlMixerBackend::FinishOpening() {
    if (settled_) return false;
    if (!opened_.load(std::memory_order_acquire)) return true;
    if (opener_.joinable()) opener_.join();
    settled_ = true;
    failure_ = threadFailure_;
    if (!deviceOpen_) {
        // The audio subsystem is left as it is: shutting it down after a failed open waits a
        // tenth of a second on SDL's device thread, for nothing.
        waiting_.clear();
        return false;
    }
    open_ = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency;
    bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(nextChannel_);
    std::map<int, Waiting> waiting;
    waiting.swap(waiting_);
    for (auto& [channel, sound] : waiting) StartPlaying(channel, sound.clip, sound.volume, true);
    return false;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (opener_.joinable()) opener_.join();
    if (!deviceOpen_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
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
    Mix_Music* music = nullptr;
    bool streamed = false;
    bool failed = false;
    ~LazyChunk() {
        if (chunk) Mix_FreeChunk(chunk);  // freeing a chunk also stops the channels that play it
        if (music) Mix_FreeMusic(music);
    }
    // Long clips stream: the 40 s of music would be 7 MB decoded.
    Mix_Music* Stream() {
        if (!music && !failed) {
            music = Mix_LoadMUS(path.c_str());
            if (!music) {
                failed = true;
                log::Warn("cannot load the music " + path + ": " + Mix_GetError());
            }
        }
        return music;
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
    // Nothing of the file is read here: a clip is decoded (or streamed) on its first play.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        log::Warn("cannot load the sound " + path.string() + ": no such file");
        return nullptr;
    }
    auto lazy = std::make_shared<LazyChunk>();
    lazy->path = path.string();
    lazy->streamed = std::filesystem::file_size(path, ec) > kStreamFromBytes;
    auto clip = std::make_shared<AudioClip>();
    clip->name = path.stem().string();
    clip->path = path;
    clip->handle = lazy;
    return clip;
}

int SdlMixerBackend::OpenChannel() {
    const int channel = nextChannel_++;
    if (open_ && Mix_AllocateChannels(-1) < nextChannel_) Mix_AllocateChannels(nextChannel_);
    return channel;
}

void SdlMixerBackend::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    if (!IsChannel(channel)) return;
    if (!open_) {
        // A short sound would come late; the music is still wanted once there is sound.
        if (loop && !settled_) waiting_[channel] = Waiting{clip.handle, clip, volume};
        return;
    }
    StartPlaying(channel, clip, volume, loop);
}

void SdlMixerBackend::StartPlaying(int channel, const AudioClip& clip, float volume, bool loop) {
    auto* lazy = static_cast<LazyChunk*>(clip.handle.get());
    if (lazy != nullptr && lazy->streamed) {
        if (Mix_Music* music = lazy->Stream()) {
            if (musicChannel_ >= 0 && musicChannel_ != channel) Mix_HaltChannel(musicChannel_);
            musicChannel_ = channel;
            Mix_VolumeMusic(MixerVolume(volume));
            if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
                log::Once("cannot play the music " + clip.name + ": " + Mix_GetError());
            }
        }
        return;
    }
    if (channel == musicChannel_) {
        Mix_HaltMusic();
        musicChannel_ = -1;
    }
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
    if (!IsChannel(channel)) return;
    waiting_.erase(channel);
    if (!open_) return;
    if (channel == musicChannel_) {
        Mix_HaltMusic();
        musicChannel_ = -1;
        return;
    }
    Mix_HaltChannel(channel);
}

void SdlMixerBackend::SetVolume(int channel, float volume) {
    if (!IsChannel(channel)) return;
    if (auto it = waiting_.find(channel); it != waiting_.end()) it->second.volume = volume;
    if (!open_) return;
    if (channel == musicChannel_) {
        Mix_VolumeMusic(MixerVolume(volume));
    } else {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

bool SdlMixerBackend::IsPlaying(int channel) const {
    return IsChannel(channel) && Mix_Playing(channel) != 0;
}

std::unique_ptr<AudioBackend> OpenSdlAudio(std::string* error) {
    return SdlMixerBackend::Open(error);
}

}  // namespace ww::render
