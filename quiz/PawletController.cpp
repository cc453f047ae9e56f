/*
 * Plays the quiz cat's animations and turns the events they raise into sounds. Init finds the
 * figure, keeps pointers to its named event definitions and subscribes the handler, which
 * recognises an event by comparing addresses with those pointers. Without a figure, the animation
 * and skin calls do nothing, while the direct sound calls still go to the GameController.
 */
#include "quiz/PawletController.h"

#include <string>

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace ww {

void PawletController::Init() {
    gcInstance = GameController::instance;
    dcInstance = DataController::GetInstance();
    skeletonAnimation = node().GetComponent<FigureDisplay>();
    if (skeletonAnimation) {
        animationState = &skeletonAnimation->AnimationState();
        skeleton = &skeletonAnimation->Skeleton();
        if (const FigureAsset* data = skeleton->Data()) {
            actionEndEventData = data->FindEvent("Action_End");
            actionSoundEventData = data->FindEvent("Action_Sound");
            correctSoundEventData = data->FindEvent("Correct_Sound");
            wrongSoundEventData = data->FindEvent("Wrong_Sound");
        }
        // The callback captures this, so the subscription must not outlive the component.
        Keep(animationState->Subscribe(
            [this](const FigureState::PlayingAnimation& entry, const FigureEventData& e) {
                HandleAnimationStateEvent(entry, e);
            }));
    } else {
        log::Once("quiz cat " + node().Path() + " has no figure");
    }
    DoIdle();
    // Set last: from here on Enabled goes through to SkinChange, which reads the pointers stored
    // above.
    isReady_ = true;
}

void PawletController::Enabled() {
    // The first showing comes before the start; Init dresses the cat then.
    if (!isReady_) return;
    SkinChange();
    // Restarts the idle on a later showing, so a reaction left over from the last one does not
    // carry on.
    DoIdle();
}

void PawletController::HandleAnimationStateEvent(const FigureState::PlayingAnimation&,
                                                 const FigureEventData& e) {
    // Each event on its own: one definition may stand for more than one name.
    if (&e == actionEndEventData) DoIdle();
    if (&e == actionSoundEventData) gcInstance->PlayTypingSound();
    if (&e == correctSoundEventData) gcInstance->PlayHeartSound();
    if (&e == wrongSoundEventData) gcInstance->PlaySlamSound();
}

void PawletController::Play(const char* animation, bool loop) {
    if (animationState) animationState->Play(animation, loop);
}

// Plays once and does not itself queue the idle; that follows from an Action_End event or a call
// to DoIdle or TypingEnd.
void PawletController::DoTyping() {
    Play("Action", false);
}
void PawletController::DoCorrectReaction() {
    Play("Correct", false);
}
void PawletController::DoWrongReaction() {
    Play("Wrong", false);
}
void PawletController::DoIdle() {
    Play("Idle", true);
}

void PawletController::SkinChange() {
    // Skins are named by their number in decimal: skin number 3 selects the skin "3".
    if (skeleton) skeleton->SetSkin(std::to_string(dcInstance->GetSkinNumber()));
}

void PawletController::TypingEnd() {
    DoIdle();
}
void PawletController::ActionS() {
    gcInstance->PlayTypingSound();
}
void PawletController::ActionC() {
    gcInstance->PlayHeartSound();
}
void PawletController::ActionW() {
    gcInstance->PlaySlamSound();
}

}  // namespace ww
