/*
 * Plays the quiz board's animations and passes two of their events on to the quiz. The Show
 * methods pick a base name by mode, and Play adds the suffix and starts it once, without looping.
 * The state, the skeleton and the event pointers all come from the figure display, so they are
 * fetched together and again after each Bind. Init must run before BoardControllerInit, which
 * relies on the display and the data controller it finds.
 */
#include "quiz/BoardController.h"

#include "data/DataController.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "quiz/InGameController.h"

namespace ww {

void BoardController::Init() {
    dcInstance = DataController::GetInstance();
    skeletonAnimation = node().GetComponent<FigureDisplay>();
    if (!skeletonAnimation) log::Once("quiz board " + node().Path() + " has no figure");
    TakeFigure();
    BoardInit();
}

// Everything is cleared before the check for a display, so without one Play and SetImage do
// nothing instead of following old pointers.
void BoardController::TakeFigure() {
    eventToken_.Cancel();
    animationState = nullptr;
    skeleton = nullptr;
    startCompleteEventData = nullptr;
    endCompleteEventData = nullptr;
    if (!skeletonAnimation) return;
    animationState = &skeletonAnimation->AnimationState();
    skeleton = &skeletonAnimation->Skeleton();
    if (const FigureAsset* data = skeleton->Data()) {
        startCompleteEventData = data->FindEvent("Start_Complete");
        endCompleteEventData = data->FindEvent("End_Complete");
    }
    eventToken_ = animationState->Subscribe(
        [this](const FigureState::PlayingAnimation& entry, const FigureEventData& e) {
            HandleAnimationStateEvent(entry, e);
        });
}

void BoardController::BoardControllerInit() {
    if (!skeletonAnimation) return;
    // Off the old state first, so the handler hears exactly one state: the one that plays.
    eventToken_.Cancel();
    // The event pointers belong to the asset that was bound before, so TakeFigure has to follow at
    // once.
    skeletonAnimation->Bind(dcInstance->GetBoardDataAsset());
    TakeFigure();
    BoardInit();
}

void BoardController::HandleAnimationStateEvent(const FigureState::PlayingAnimation&,
                                                const FigureEventData& e) {
    if (!inGameController) return;
    // Events are matched by address, not by name, which works only with pointers looked up in the
    // asset now playing. An event that was not found stays null and matches nothing.
    if (&e == startCompleteEventData) {
        inGameController->ShowBoardComplete();
    } else if (&e == endCompleteEventData) {
        inGameController->EndComplete();
    }
}

// With isPhonix set, "Start" becomes "Start_H" and "Start_P" becomes "Start_P_H". Play sends every
// name through here, so callers pass names without the suffix.
std::string BoardController::CR(const std::string& newString) const {
    return dcInstance->isPhonix != 0 ? newString + "_H" : newString;
}

std::string BoardController::ByMode(const std::string& wordMode,
                                    const std::string& letterMode) const {
    return dcInstance->modIndex != 0 ? letterMode : wordMode;
}

void BoardController::Play(const std::string& baseName) {
    if (animationState) animationState->Play(CR(baseName), false);
}

void BoardController::BoardInit() {
    Play(ByMode("Idle_Empty", "Idle_Empty_P"));
}
void BoardController::ShowBoard() {
    Play(ByMode("Start", "Start_P"));
}
void BoardController::ShowCircle() {
    Play(ByMode("End_O", "End_O_P"));
}
void BoardController::ShowCross() {
    Play(ByMode("End_X", "End_X_P"));
}
void BoardController::TimeOver() {
    Play(ByMode("End_TimeOver", "End_TimeOver_P"));
}
void BoardController::ShowHighlight() {
    Play("Med_P");
}

void BoardController::SetImage(const std::string& imageName) {
    if (skeleton) skeleton->SetSkin(imageName);
}

}  // namespace ww
