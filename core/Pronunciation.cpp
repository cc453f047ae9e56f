// Pronunciations from the study lists: like a short sound, but the pooled object plays the
// whole clip, and the slot that asked gets its sound button back when the clip has ended.
#include <functional>

#include "core/GameController.h"
#include "core/ObjectPooler.h"
#include "platform/Log.h"
#include "ui/AllStudySlotUI.h"
#include "ui/StudySlot.h"

namespace ww {
namespace {

bool HasSoundPool(const ObjectPooler* pooler) {
    if (!pooler) return false;
    const auto it = pooler->poolDictionary.find("sfx");
    return it != pooler->poolDictionary.end() && !it->second.empty();
}

// Without a sound object the word stays silent, but its button still comes back after the
// clip's length, as if it had played.
Routine GiveBackAfter(float seconds, std::function<void()> giveBack) {
    co_await Wait(seconds);
    giveBack();
}

}  // namespace

void GameController::PlayPronunciation(const AudioClip* sfx, float newVolume, WordSlot* slot) {
    if (!sfx) return;
    std::function<void()> giveBack = [slot] {
        if (slot) slot->EnableSoundButton();
    };
    if (!HasSoundPool(objectPooler)) {
        log::Once("the sound pool \"sfx\" is missing or empty; pronunciations are silent");
        StartRoutine(GiveBackAfter(sfx->Length(), std::move(giveBack)));
        return;
    }
    // The button comes back when the word has actually been heard to its end.
    PlayPooled(sfx, newVolume, sfx->Length(), std::move(giveBack), true);
}

void GameController::PlayPhonix(const AudioClip* sfx, float newVolume, StudySlot* newSlot) {
    PlayPronunciation(sfx, newVolume, newSlot);
}

void GameController::PlayPhonixAll(const AudioClip* sfx, float newVolume, AllStudySlotUI* newSlot) {
    PlayPronunciation(sfx, newVolume, newSlot);
}

}  // namespace ww
