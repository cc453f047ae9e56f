/*
 * One object of this class serves the whole game through `instance`. Other code listens to its
 * public events or fires them, reads and writes its plain fields, and calls the Play and music
 * methods. The scene fills the clip fields, and Start hands bgmAudioClip to the music source. The
 * private methods turn a clip and a volume into a sound on an object from the pooler. The
 * pronunciation methods are defined in core/Pronunciation.cpp, apart from the rest, and share
 * PlayPooled with the short sounds.
 */
#pragma once

#include <string>
#include <vector>

#include "data/StageData.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Geometry.h"

namespace ww {

class DataController;
class NameManager;
class ObjectPooler;
class Node;
class StudySlot;
class AllStudySlotUI;
class WordSlot;

using OnStartGame = Event;
using OnEndStage = Event;
using OnRestartStage = Event;
using OnNextStage = Event;
using OnGetHome = Event;
using OnEndGame = Event;
using OnOpenMiniGame = Event;
using OnUseTicket = Event;
using OnUseTicketChanged = Event;

// The hub: the nine events, the interface language, the unsaved counters and flags, and all
// sound and music.
class GameController : public Component {
  public:
    // Null until the first hub wakes. NameManager and DataController copy it in their Start, so
    // the hub has to be awake by then.
    static GameController* instance;

    int StartPriority() const override { return start_priority::kHub; }
    void Wake() override;
    void Start() override;

    NameManager* nameManager = nullptr;
    DataController* dcInstance = nullptr;
    // While this is null, SpawnFromPool returns null and short sounds are skipped.
    ObjectPooler* objectPooler = nullptr;

    // onNextStage, onOpenMiniGame and onUseTicketChanged have no method here that fires them;
    // DataController fires the first and the last directly.
    OnStartGame onStartGame;
    OnEndStage onEndstage;
    OnRestartStage onRestartStage;
    OnNextStage onNextStage;
    OnGetHome onGetHome;
    OnEndGame onEndGame;
    OnOpenMiniGame onOpenMiniGame;
    OnUseTicket onUseTicket;
    OnUseTicketChanged onUseTicketChanged;

    // A copy of DataController::language, written by its Start and SetLanguage. It is 0 until
    // then, which GetUserWord answers in English.
    int lang = 0;
    // Goes 0, 1, 2 and back to 0 in IsAdsCountMax. canSilverAds is true from that return to 0
    // until the next call.
    int adsCount = 0;
    bool canSilverAds = false;
    bool reviewIconFlag = false;
    bool readyReward = false;

    // Sound, set by the scene.
    AudioSource* bgmAudioSrc = nullptr;
    // A clip may stay null: its sound is skipped, or, for this one, the game runs without music.
    const AudioClip* bgmAudioClip = nullptr;
    const AudioClip* oSound = nullptr;
    const AudioClip* xSound = nullptr;
    // In a group one clip is drawn for each call; an empty group is logged and stays silent.
    std::vector<const AudioClip*> oCatSound;
    std::vector<const AudioClip*> xCatSound;
    std::vector<const AudioClip*> bridgeSound;
    std::vector<const AudioClip*> typingClips;
    std::vector<const AudioClip*> heartSound;
    std::vector<const AudioClip*> bubbleSound;
    const AudioClip* slamSound = nullptr;
    const AudioClip* catToggleSound = nullptr;
    const AudioClip* errorSound = nullptr;
    const AudioClip* toggleSound = nullptr;
    const AudioClip* confirmSound = nullptr;
    const AudioClip* cancelSound = nullptr;
    const AudioClip* unlockSound = nullptr;
    const AudioClip* buySound = nullptr;
    const AudioClip* startSound = nullptr;
    const AudioClip* popUpSound = nullptr;
    const AudioClip* popDownSound = nullptr;
    const AudioClip* rewardSound = nullptr;

    // Events.
    void StartGame();
    void EndStage();
    void RestartStage();
    void GoHome();
    void EndGame();
    void CheckUseTicket();
    bool IsAdsCountMax();
    bool IsLinkAdsTime() const { return canSilverAds; }
    bool GetNetStatus() const;
    Node* SpawnFromPool(const std::string& tag, Vec2 position, float rotation);
    std::string GetUserWord(const WordData& newWord) const;

    // Music.
    void InitBackgroundMusic(const AudioClip* sfx);
    void ToggleBackgroundMusic();
    void BGVolumeRestore();
    void BGVolumeDown();
    void BGVolumeOff();

    // Short sounds.
    void PlaySfx(const AudioClip* sfx, float newVolume);
    // The slot has to live until the clip has ended, because the callback that gives its button
    // back holds the plain pointer. Unlike the short sounds, the word is not cut after one second.
    void PlayPhonix(const AudioClip* sfx, float newVolume, StudySlot* newSlot);
    void PlayPhonixAll(const AudioClip* sfx, float newVolume, AllStudySlotUI* newSlot);
    void PlayToggleSound();
    void PlayErrorSound();
    void PlayToggleCatSound();
    void PlayConfirmSound();
    void PlayCancelSound();
    void PlayUnlockSound();
    void PlayStartSound();
    void PlayPopupSound();
    void PlayPopdownSound();
    void PlayOSound();
    void PlayXSound();
    void PlayXBigSound();
    void PlaySlamSound();
    void PlayRewardSound();
    void PlayBuySound();
    void PlayHouseCatSelectSound();
    void PlayCatOSound();
    void PlayCatXSound();
    void PlayBridgeSound();
    void PlayTypingSound();
    void PlayHeartSound();
    void PlayBubbleSound();

  private:
    bool SfxOn() const;
    void PlayEffect(const AudioClip* clip, float volume);
    void PlayOneOf(const std::vector<const AudioClip*>& clips, float volume, const char* what);
    // Gives `on` while music is enabled and 0 otherwise, so callers state only the level they
    // want.
    float MusicVolume(float on) const;
    // Plays on a pooled object; after `seconds` (or, `untilEnded`, as soon as the sound has
    // ended by itself) stops it, clears it, runs `then`, deactivates.
    void PlayPooled(const AudioClip* sfx, float newVolume, float seconds,
                    std::function<void()> then, bool untilEnded = false);
    // A study list's word: the whole clip, then the slot's sound button comes back.
    void PlayPronunciation(const AudioClip* sfx, float newVolume, WordSlot* slot);
};

}  // namespace ww
