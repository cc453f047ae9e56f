/*
 * Events and sounds for the whole game go through this hub, which others reach by its static
 * pointer. A short sound passes from its named method to PlayEffect or PlayOneOf, which check the
 * effects setting, then to PlaySfx and PlayPooled, which borrows an object from the pool and
 * starts a routine that later stops and deactivates it. PlayToggleSound alone skips the setting.
 * Music has its own looping source, made in Start, whose volume follows the music setting. Wake
 * has to come first, since both settings are read from the records controller it finds.
 */
#include "core/GameController.h"

#include <algorithm>

#include "core/ObjectPooler.h"
#include "data/DataController.h"
#include "platform/Log.h"
#include "platform/Net.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace ww {

GameController* GameController::instance = nullptr;

namespace {

// How often a clip that ends by itself is looked at.
constexpr float kEndPollSeconds = 0.05f;

// Runs beside the game as a coroutine until the pooled source is free again. With `untilEnded` a
// 0.12 s clip is looked at after 0.05, 0.10 and 0.12 s, because the last step is cut to what is
// left.
Routine StopPooledSound(AudioSource* source, Node* object, float seconds, bool untilEnded,
                        std::function<void()> then) {
    if (!untilEnded) {
        co_await Wait(seconds);
    } else {
        // The clip's length is only the longest wait: the sound may end sooner than its file
        // says, and then the routine goes on at once.
        float left = seconds;
        while (left > 0.0f && source->IsPlaying()) {
            const float step = std::min(left, kEndPollSeconds);
            co_await Wait(step);
            left -= step;
        }
    }
    source->Stop();
    source->clip = nullptr;
    // PlaySfx passes an empty callback, and calling an empty std::function would throw.
    if (then) then();
    object->SetActive(false);
}

}  // namespace

void GameController::Wake() {
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        // A second hub (a later scene load) removes itself; the first stays in charge.
        scene().Destroy(node());
    }
    // Searched for among the hub's own children. While this is null, SfxOn and MusicVolume treat
    // sound as switched off.
    dcInstance = node().FindInChildren<DataController>();
    scene().SetTargetFrameRate(30);
}

void GameController::Start() {
    InitBackgroundMusic(bgmAudioClip);
}

void GameController::StartGame() {
    onStartGame.Fire();
}
void GameController::EndStage() {
    onEndstage.Fire();
}
void GameController::RestartStage() {
    onRestartStage.Fire();
}

void GameController::GoHome() {
    onGetHome.Fire();
    PlayCancelSound();
}

void GameController::EndGame() {
    onEndGame.Fire();
}
void GameController::CheckUseTicket() {
    onUseTicket.Fire();
}

// Each call counts, and every third one answers true: starting from 0, the calls give false (count
// 1), false (count 2) and true (count back to 0). The answer stays in canSilverAds, so
// IsLinkAdsTime can repeat it without counting.
bool GameController::IsAdsCountMax() {
    if (adsCount < 2) {
        ++adsCount;
        canSilverAds = false;
    } else {
        adsCount = 0;
        canSilverAds = true;
    }
    return canSilverAds;
}

bool GameController::GetNetStatus() const {
    return net::IsReachable();
}

// Null without a pooler or without objects under the tag, so callers have to check the result.
Node* GameController::SpawnFromPool(const std::string& tag, Vec2 position, float rotation) {
    return objectPooler ? objectPooler->SpawnFromPool(tag, position, rotation) : nullptr;
}

// The numbers are those of LanguageNumberForCode, 2 for "ja" up to 9 for "pt". Everything else, 0
// and 1 included, gives the English word.
std::string GameController::GetUserWord(const WordData& w) const {
    switch (lang) {
        case 2:
            return w.jpnWord;
        case 3:
            return w.hindiWord;
        case 4:
            return w.persianWord;
        case 5:
            return w.taiwanWord;
        case 6:
            return w.germenWord;
        case 7:
            return w.spainWord;
        case 8:
            return w.franceWord;
        case 9:
            return w.portugalWord;
        default:
            return w.engWord;
    }
}

// ---- Music ----------------------------------------------------------------------------------

float GameController::MusicVolume(float on) const {
    return dcInstance && dcInstance->GetIsBGM() ? on : 0.0f;
}

// Meant to run once, as each call adds another child and points bgmAudioSrc at its source. The
// source is made even without a clip, so the volume methods still have something to act on.
void GameController::InitBackgroundMusic(const AudioClip* sfx) {
    Node& bgm = node().AddChild("BGM");
    bgm.position = node().position;
    bgmAudioSrc = &bgm.AddComponent<AudioSource>();
    bgmAudioSrc->clip = sfx;
    bgmAudioSrc->minDistance = 10.0f;
    bgmAudioSrc->maxDistance = 30.0f;
    bgmAudioSrc->loop = true;
    bgmAudioSrc->volume = MusicVolume(0.2f);
    if (!sfx) {
        log::Once("no background music clip; the game plays without music");
        return;
    }
    bgmAudioSrc->Play();
}

// Does not flip the setting itself. The caller changes it with SetIsBGM first; this then plays the
// clip again at the volume that setting now gives, 0.2 or 0.
void GameController::ToggleBackgroundMusic() {
    if (!bgmAudioSrc) return;
    bgmAudioSrc->Stop();
    bgmAudioSrc->volume = MusicVolume(0.2f);
    bgmAudioSrc->loop = true;
    if (bgmAudioSrc->clip) bgmAudioSrc->Play();
}

void GameController::BGVolumeRestore() {
    if (bgmAudioSrc) bgmAudioSrc->SetVolume(MusicVolume(0.2f));
}

// Half the normal level, 0.1 against 0.2. With music switched off it stays 0, so lowering the
// music cannot make it audible.
void GameController::BGVolumeDown() {
    if (bgmAudioSrc) bgmAudioSrc->SetVolume(MusicVolume(0.1f));
}

void GameController::BGVolumeOff() {
    if (bgmAudioSrc) bgmAudioSrc->SetVolume(0.0f);
}

// ---- Short sounds ---------------------------------------------------------------------------

bool GameController::SfxOn() const {
    return dcInstance && dcInstance->GetIsSFX();
}

// `then` runs only if a sound was really started: a null clip or a missing pool returns without
// calling it. PlayPronunciation therefore checks the pool beforehand and gives the button back
// another way.
void GameController::PlayPooled(const AudioClip* sfx, float newVolume, float seconds,
                                std::function<void()> then, bool untilEnded) {
    if (!sfx) return;
    Node* object = SpawnFromPool("sfx", node().position, 0.0f);
    AudioSource* source = object ? object->GetComponent<AudioSource>() : nullptr;
    if (!source) {
        log::Once("the sound pool \"sfx\" is missing or empty; short sounds are skipped");
        return;
    }
    source->clip = sfx;
    source->volume = newVolume;
    source->loop = false;
    source->Play();
    StartRoutine(StopPooledSound(source, object, seconds, untilEnded, std::move(then)));
}

// Does not look at the effects setting; PlayEffect and PlayOneOf do that before they come here.
// The sound is stopped after one second, however long the clip is.
void GameController::PlaySfx(const AudioClip* sfx, float newVolume) {
    PlayPooled(sfx, newVolume, 1.0f, nullptr);
}

void GameController::PlayEffect(const AudioClip* clip, float volume) {
    if (!SfxOn()) return;
    PlaySfx(clip, volume);
}

// `what` serves only the log line. An empty group has to return before the draw, which would have
// no index to pick.
void GameController::PlayOneOf(const std::vector<const AudioClip*>& clips, float volume,
                               const char* what) {
    if (!SfxOn()) return;
    if (clips.empty()) {
        log::Once(std::string("no clips for the ") + what + " sounds");
        return;
    }
    PlaySfx(clips[static_cast<size_t>(random::Range(0, static_cast<int>(clips.size())))], volume);
}

// Goes straight to PlaySfx, so it sounds even while effects are off.
void GameController::PlayToggleSound() {
    PlaySfx(toggleSound, 0.3f);
}
void GameController::PlayErrorSound() {
    PlayEffect(errorSound, 0.3f);
}
void GameController::PlayToggleCatSound() {
    PlayEffect(catToggleSound, 0.3f);
}
void GameController::PlayConfirmSound() {
    PlayEffect(confirmSound, 0.25f);
}
void GameController::PlayCancelSound() {
    PlayEffect(cancelSound, 0.4f);
}
void GameController::PlayUnlockSound() {
    PlayEffect(unlockSound, 0.3f);
}
void GameController::PlayStartSound() {
    PlayEffect(startSound, 0.3f);
}
void GameController::PlayPopupSound() {
    PlayEffect(popUpSound, 0.3f);
}
void GameController::PlayPopdownSound() {
    PlayEffect(popDownSound, 0.3f);
}
void GameController::PlayOSound() {
    PlayEffect(oSound, 0.3f);
}
void GameController::PlayXSound() {
    PlayEffect(xSound, 0.3f);
}
// The clip of PlayXSound, played louder: 0.5 against 0.3.
void GameController::PlayXBigSound() {
    PlayEffect(xSound, 0.5f);
}
void GameController::PlaySlamSound() {
    PlayEffect(slamSound, 0.3f);
}
void GameController::PlayRewardSound() {
    PlayEffect(rewardSound, 0.3f);
}
void GameController::PlayBuySound() {
    PlayEffect(buySound, 0.4f);
}
// Draws from the same clips as PlayCatOSound at a third of the volume.
void GameController::PlayHouseCatSelectSound() {
    PlayOneOf(oCatSound, 0.1f, "happy cat");
}
void GameController::PlayCatOSound() {
    PlayOneOf(oCatSound, 0.3f, "happy cat");
}
void GameController::PlayCatXSound() {
    PlayOneOf(xCatSound, 0.3f, "sad cat");
}
void GameController::PlayBridgeSound() {
    PlayOneOf(bridgeSound, 0.3f, "results");
}
void GameController::PlayTypingSound() {
    PlayOneOf(typingClips, 0.2f, "typing");
}
void GameController::PlayHeartSound() {
    PlayOneOf(heartSound, 0.3f, "heart");
}
void GameController::PlayBubbleSound() {
    PlayOneOf(bubbleSound, 0.3f, "bubble");
}

}  // namespace ww
