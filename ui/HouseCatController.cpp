/*
 * Plays the looping animations of one shop cat and keeps in `state` the name of the pose it was
 * last told to take. HousePanelUI drives it: the Init methods pose the cats without a sound when
 * the panel is refreshed, the others serve later updates. RandomAniamtion reads `state` to tell
 * whether a new idle is due.
 */
#include "ui/HouseCatController.h"

#include "core/GameController.h"
#include "platform/Figure.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"

namespace ww {

void HouseCatController::Wake() {
    skeletonAnimation = node().GetComponent<FigureDisplay>();
    if (!skeletonAnimation) {
        log::Once("house cat " + node().Path() + " has no figure");
        return;
    }
    animationState_ = &skeletonAnimation->AnimationState();
    skeleton = &skeletonAnimation->Skeleton();
}

void HouseCatController::Play(const std::string& animation) {
    if (animationState_) animationState_->Play(animation, true);
}

void HouseCatController::Inactive() {
    state = "Inactive";
    Play("Inactive");
}

void HouseCatController::InitSelect() {
    state = "Select";
    Play("Select");
}

void HouseCatController::Select() {
    state = "Select";
    Play("Select");
    GameController::instance->PlayHouseCatSelectSound();
}

void HouseCatController::InitRandomAniamtion() {
    Play(RandomIdle());
}

void HouseCatController::RandomAniamtion() {
    // A cat already in an idle of its own keeps it.
    if (state != "Select" && state != "Inactive") return;
    Play(RandomIdle());
}

// The pick goes into `state` as well as to the caller, which makes a later RandomAniamtion leave
// this idle running.
std::string HouseCatController::RandomIdle() {
    static const char* const kIdles[] = {"Ball", "Box", "Bread", "Sleep", "Spring"};
    state = kIdles[random::Range(0, 5)];
    return state;
}

}  // namespace ww
