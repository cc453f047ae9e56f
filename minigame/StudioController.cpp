/*
 * Plays the animations of the studio cat, the marker, the life display and the radio, and turns
 * the figures' events into the next step of the game. For the cat, the end of the button press
 * starts the speaking, the speech event has the controller speak the word, and the end of a right
 * or wrong reaction asks it for DelayQuiz. Wake looks the events up by name once; the handlers
 * then compare addresses, so the lookup has to come before the subscription.
 */
#include "minigame/StudioController.h"

#include "core/GameController.h"
#include "data/DataController.h"
#include "minigame/MiniGameController.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace ww {
namespace {

// Gives null when the display, its asset or the event is missing. A null result is harmless in the
// handlers: they compare it with the address of a real event, which it cannot equal, so that
// branch is simply not taken. A missing event is logged only when there is an asset to name.
const FigureEventData* EventOf(const FigureDisplay* display, const std::string& name) {
    const FigureAsset* asset = display ? display->Asset() : nullptr;
    const FigureEventData* event = asset ? asset->FindEvent(name) : nullptr;
    if (asset && !event) log::Once("figure " + asset->name + " has no event \"" + name + "\"");
    return event;
}

void PlayOn(FigureDisplay* display, const std::string& animation, bool loop) {
    if (display) display->AnimationState().Play(animation, loop);
}

}  // namespace

// ---- studio ---------------------------------------------------------------------------------

void StudioController::Wake() {
    gcInstance = GameController::instance;
    dcInstance = DataController::GetInstance();
    skeletonAnimation = node().GetComponent<FigureDisplay>();
    // Without a figure nothing is subscribed and Play does nothing, so no event will move the
    // question on.
    if (!skeletonAnimation) {
        log::Once("the studio " + node().Path() + " has no figure");
        return;
    }
    skeleton = &skeletonAnimation->Skeleton();
    skeletonData = skeletonAnimation->Asset();
    idleEndEventData = EventOf(skeletonAnimation, "Idle_End");
    buttonSoundEventData = EventOf(skeletonAnimation, "Button_Sound");
    buttonEndEventData = EventOf(skeletonAnimation, "Button_End");
    correctSoundEventData = EventOf(skeletonAnimation, "Correct_Sound");
    correctEndEventData = EventOf(skeletonAnimation, "Correct_End");
    speakSoundEventData = EventOf(skeletonAnimation, "Speak_Sound");
    speakEndEventData = EventOf(skeletonAnimation, "Speak_End");
    wrongSoundEventData = EventOf(skeletonAnimation, "Wrong_Sound");
    wrongEndEventData = EventOf(skeletonAnimation, "Wrong_End");
    goodSoundEventData = EventOf(skeletonAnimation, "Good_Sound");
    goodEndEventData = EventOf(skeletonAnimation, "Good_End");
    badEndEventData = EventOf(skeletonAnimation, "Bad_End");
    Keep(skeletonAnimation->AnimationState().Subscribe(
        [this](const FigureState::PlayingAnimation& playing, const FigureEventData& e) {
            HandleAnimationStateEvent(playing, e);
        }));
}

// The skin is applied again whenever the studio is enabled, so a changed skin number shows up
// then.
void StudioController::Enabled() {
    SkinChange();
    Idle();
}

void StudioController::Play(const std::string& animation, bool loop) {
    PlayOn(skeletonAnimation, animation, loop);
}

// Plays once, whereas Idle loops a different animation. The Idle_End event, handled below, reports
// the cat ready.
void StudioController::StartIdle() {
    Play("Idle", false);
}
void StudioController::Idle() {
    Play("Idle2", true);
}
// First link of a question's chain: Button_End leads to Speak, Speak_Sound to the recorded word,
// and Speak_End back to Idle.
void StudioController::Button_Touch() {
    Play("Button_Push", false);
}
void StudioController::Speak() {
    Play("Speak", false);
}
void StudioController::O() {
    Play("Correct", false);
}
void StudioController::X() {
    Play("Wrong", false);
}
void StudioController::Good1() {
    Play("Good+1", false);
}
void StudioController::Good3() {
    Play("Good+3", false);
}
void StudioController::Good5() {
    Play("Good+5", false);
}
void StudioController::Bad() {
    Play("Bad", false);
}

void StudioController::ButtonDownSound() {
    if (gcInstance) gcInstance->PlaySlamSound();
}

// Skins are named by their number in decimal, so skin number 3 selects the skin "3".
void StudioController::SkinChange() {
    if (skeleton && dcInstance) skeleton->SetSkin(std::to_string(dcInstance->skinNumber));
}

void StudioController::HandleAnimationStateEvent(const FigureState::PlayingAnimation&,
                                                 const FigureEventData& e) {
    MiniGameController* game = miniGameController;
    // Events are told apart by identity, not by name: this works because the pointers found in
    // Wake and the events delivered here come from the same asset.
    if (&e == idleEndEventData) {
        // The opening's press waits for the cat to be ready and for the opening's pause.
        if (game) game->OpeningIdleEnded();
    } else if (&e == buttonSoundEventData) {
        ButtonDownSound();
    } else if (&e == buttonEndEventData) {
        Speak();
    } else if (&e == speakSoundEventData) {
        if (game) game->SpeakQuiz();
    } else if (&e == speakEndEventData) {
        Idle();
    } else if (&e == correctSoundEventData) {
        // The next question waits for the reaction to finish, and a right and a wrong answer take
        // the same way on.
        if (gcInstance) gcInstance->PlayHeartSound();
    } else if (&e == correctEndEventData || &e == wrongEndEventData) {
        if (game) game->DelayQuiz();
    } else if (&e == goodSoundEventData) {
        if (gcInstance) gcInstance->PlayBubbleSound();
    } else if (&e == goodEndEventData || &e == badEndEventData) {
        Idle();
    }
}

// ---- marker ---------------------------------------------------------------------------------

void MarkerController::Wake() {
    skeletonAnimation = node().GetComponent<FigureDisplay>();
}
void MarkerController::Play(const std::string& animation) {
    PlayOn(skeletonAnimation, animation, false);
}
void MarkerController::O() {
    Play("O");
}
void MarkerController::X() {
    Play("X");
}
void MarkerController::TimeOver() {
    Play("TimeOver");
}
// Clears the stamp by playing an empty-named state of the figure; the node itself stays active.
void MarkerController::Hide() {
    Play("Nothing");
}

// ---- lives ----------------------------------------------------------------------------------

void LifePanelController::Wake() {
    skeletonAnimation = node().GetComponent<FigureDisplay>();
    if (!skeletonAnimation) return;
    threeEndEventData = EventOf(skeletonAnimation, "3P_End");
    twoEndEventData = EventOf(skeletonAnimation, "2P_End");
    oneEndEventData = EventOf(skeletonAnimation, "1P_End");
    Keep(skeletonAnimation->AnimationState().Subscribe(
        [this](const FigureState::PlayingAnimation& playing, const FigureEventData& e) {
            HandleAnimationStateEvent(playing, e);
        }));
}

void LifePanelController::Play(const std::string& animation) {
    PlayOn(skeletonAnimation, animation, false);
}
// The Fix methods show a settled count, while Three, Two and One play the loss of a life from that
// count.
void LifePanelController::ThreeFix() {
    Play("3P_Loop");
}
void LifePanelController::TwoFix() {
    Play("2P_Loop");
}
void LifePanelController::OneFix() {
    Play("1P_Loop");
}
void LifePanelController::Three() {
    Play("3P_Minus");
}
void LifePanelController::Two() {
    Play("2P_Minus");
}
void LifePanelController::One() {
    Play("1P_Minus");
}
void LifePanelController::Zero() {
    Play("0P");
}

void LifePanelController::HandleAnimationStateEvent(const FigureState::PlayingAnimation&,
                                                    const FigureEventData& e) {
    // Each event is named for the count before the loss, so the display settles one lower: Three
    // plays "3P_Minus", its "3P_End" event calls TwoFix, and "2P_Loop" shows two lives.
    if (&e == threeEndEventData) {
        TwoFix();
    } else if (&e == twoEndEventData) {
        OneFix();
    } else if (&e == oneEndEventData) {
        Zero();
    }
}

// ---- radio ----------------------------------------------------------------------------------

void RadioController::Wake() {
    skeletonAnimation = node().GetComponent<FigureDisplay>();
}

// Hiding ended the previous routine, so a new one is started each time the radio is shown.
void RadioController::Enabled() {
    StartRoutine(switchingMode());
}

// modeNumber holds which animation comes next, not the one playing. From 0 it plays "Idle" and
// stores 1; the next call plays "Activation" and stores 0. The value outlives hiding, so a radio
// shown again goes on with the other animation.
void RadioController::changeAnimation() {
    if (modeNumber == 0) {
        PlayOn(skeletonAnimation, "Idle", true);
        modeNumber = 1;
    } else {
        PlayOn(skeletonAnimation, "Activation", true);
        modeNumber = 0;
    }
}

Routine RadioController::switchingMode() {
    // Ends by itself when the radio is hidden: hiding ends a component's routines.
    for (;;) {
        // Changing before waiting gives the radio an animation at once: "Idle" at 0 seconds,
        // "Activation" at 5, "Idle" at 10.
        changeAnimation();
        co_await Wait(5.0f);
    }
}

}  // namespace ww
