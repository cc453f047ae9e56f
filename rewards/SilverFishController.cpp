/*
 * Plays the animations of the fish's figure: Wake finds its state, Enabled starts "Idle" and
 * EndIdle starts "End". Without a figure the state stays null, and both calls do nothing.
 */
#include "rewards/SilverFishController.h"

#include "platform/Figure.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace ww {

void SilverFishController::Wake() {
    skeletonAnimation = node().GetComponent<FigureDisplay>();
    if (skeletonAnimation) {
        animationState = &skeletonAnimation->AnimationState();
    } else {
        log::Once("the silver fish " + node().Path() + " has no figure");
    }
}

void SilverFishController::Enabled() {
    if (animationState) animationState->Play("Idle", true);
}

void SilverFishController::EndIdle() {
    if (animationState) animationState->Play("End", false);
}

}  // namespace ww
