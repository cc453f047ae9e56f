#include "render/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <type_traits>

#include "platform/LateLibrary.h"
#include "platform/Log.h"
#include "platform/OggLength.h"
#include "platform/Storage.h"

namespace ww::render {

namespace {

// SDL_mixer is opened by the thread that opens the device, not linked: with the decoders it
// pulls in (FluidSynth, and GLib, JACK and the rest under it) it cost a third of the program's
// loading before main. The header gives the types; the calls go through this table, which is
// filled once and only read after that.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

struct MixerCalls {
    int (*init)(int) = nullptr;
    void (*quit)() = nullptr;
    int (*openAudio)(int, Uint16, int, int) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*querySpec)(int*, Uint16*, int*) = nullptr;
    int (*allocateChannels)(int) = nullptr;
    Mix_Chunk* (*loadWavRw)(SDL_RWops*, int) = nullptr;
    Mix_Music* (*loadMus)(const char*) = nullptr;
    void (*freeChunk)(Mix_Chunk*) = nullptr;
    void (*freeMusic)(Mix_Music*) = nullptr;
    int (*playChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*playMusic)(Mix_Music*, int) = nullptr;
    int (*haltChannel)(int) = nullptr;
    int (*haltMusic)() = nullptr;
    int (*volume)(int, int) = nullptr;
    int (*volumeMusic)(int) = nullptr;
    int (*playing)(int) = nullptr;
    std::string failure;  // why the library cannot serve, empty when it can

    void Load() {
        LateLibrary library(kMixerLibrary, "sound", "libsdl2-mixer-2.0-0");
        auto take = [&](auto& call, const char* name) { library.Take(call, name); };
        take(init, "Mix_Init");
        take(quit, "Mix_Quit");
        take(openAudio, "Mix_OpenAudio");
        take(closeAudio, "Mix_CloseAudio");
        take(querySpec, "Mix_QuerySpec");
        take(allocateChannels, "Mix_AllocateChannels");
        take(loadWavRw, "Mix_LoadWAV_RW");
        take(loadMus, "Mix_LoadMUS");
        take(freeChunk, "Mix_FreeChunk");
        take(freeMusic, "Mix_FreeMusic");
        take(playChannelTimed, "Mix_PlayChannelTimed");
        take(playMusic, "Mix_PlayMusic");
        take(haltChannel, "Mix_HaltChannel");
        take(haltMusic, "Mix_HaltMusic");
        take(volume, "Mix_Volume");
        take(volumeMusic, "Mix_VolumeMusic");
        take(playing, "Mix_Playing");
        failure = library.Failure();
    }
};

// Loaded on the first device opening (on its thread); every later use comes after an open
// device, which that opening's thread hands over.
MixerCalls& Mixer() {
    static MixerCalls calls;
    return calls;
}

const MixerCalls& LoadedMixer() {
    static std::once_flag once;
    std::call_once(once, [] { Mixer().Load(); });
    return Mixer();
}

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
    const MixerCalls& mix = LoadedMixer();
    if (!mix.failure.empty()) {
        threadFailure_ = mix.failure;
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        threadFailure_ = std::string("no audio: ") + SDL_GetError();
    } else {
        subsystemStarted_ = true;
        mix.init(MIX_INIT_OGG);
        if (mix.openAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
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
    Mixer().querySpec(&frequency, &format, &channels);
    frequency_ = frequency;
    bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    Mixer().allocateChannels(nextChannel_);
    std::map<int, Waiting> waiting;
    waiting.swap(waiting_);
    for (auto& [channel, sound] : waiting) StartPlaying(channel, sound.clip, sound.volume, true);
    return false;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (opener_.joinable()) opener_.join();
    if (!deviceOpen_) return;
    const MixerCalls& mix = Mixer();
    mix.haltChannel(-1);
    mix.haltMusic();
    mix.closeAudio();
    mix.quit();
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
        // Freeing a chunk also stops the channels that play it.
        if (chunk) Mixer().freeChunk(chunk);
        if (music) Mixer().freeMusic(music);
    }
    // Long clips stream: the 40 s of music would be 7 MB decoded.
    Mix_Music* Stream() {
        if (!music && !failed) {
            music = Mixer().loadMus(path.c_str());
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
                        ? Mixer().loadWavRw(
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
    // One look at the file gives both whether it is there and how large it is.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        log::Warn("cannot load the sound " + path.string() + ": no such file");
        return nullptr;
    }
    auto lazy = std::make_shared<LazyChunk>();
    lazy->path = path.string();
    lazy->streamed = static_cast<std::uintmax_t>(st.st_size) > kStreamFromBytes;
    auto clip = std::make_shared<AudioClip>();
    clip->name = path.stem().string();
    clip->path = path;
    clip->handle = lazy;
    return clip;
}

int SdlMixerBackend::OpenChannel() {
    const int channel = nextChannel_++;
    if (open_ && Mixer().allocateChannels(-1) < nextChannel_)
        Mixer().allocateChannels(nextChannel_);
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
    const MixerCalls& mix = Mixer();
    auto* lazy = static_cast<LazyChunk*>(clip.handle.get());
    if (lazy != nullptr && lazy->streamed) {
        if (Mix_Music* music = lazy->Stream()) {
            if (musicChannel_ >= 0 && musicChannel_ != channel) mix.haltChannel(musicChannel_);
            musicChannel_ = channel;
            mix.volumeMusic(MixerVolume(volume));
            if (mix.playMusic(music, loop ? -1 : 1) != 0) {
                log::Once("cannot play the music " + clip.name + ": " + Mix_GetError());
            }
        }
        return;
    }
    if (channel == musicChannel_) {
        mix.haltMusic();
        musicChannel_ = -1;
    }
    Mix_Chunk* chunk = lazy ? lazy->Get() : nullptr;
    if (chunk == nullptr) {
        log::Once("the sound " + clip.name + " was not loaded by the mixer and stays silent");
        return;
    }
    mix.volume(channel, MixerVolume(volume));
    if (mix.playChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        log::Once("cannot play the sound " + clip.name + ": " + Mix_GetError());
    }
}

void SdlMixerBackend::Stop(int channel) {
    if (!IsChannel(channel)) return;
    waiting_.erase(channel);
    if (!open_) return;
    if (channel == musicChannel_) {
        Mixer().haltMusic();
        musicChannel_ = -1;
        return;
    }
    Mixer().haltChannel(channel);
}

void SdlMixerBackend::SetVolume(int channel, float volume) {
    if (!IsChannel(channel)) return;
    if (auto it = waiting_.find(channel); it != waiting_.end()) it->second.volume = volume;
    if (!open_) return;
    if (channel == musicChannel_) {
        Mixer().volumeMusic(MixerVolume(volume));
    } else {
        Mixer().volume(channel, MixerVolume(volume));
    }
}

bool SdlMixerBackend::IsPlaying(int channel) const {
    return open_ && IsChannel(channel) && Mixer().playing(channel) != 0;
}

std::unique_ptr<AudioBackend> OpenSdlAudio(std::string* error) {
    return SdlMixerBackend::Open(error);
}

}  // namespace ww::render
