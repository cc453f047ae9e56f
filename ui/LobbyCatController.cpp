/*
 * Animates one cat in the role given by `faceCatState`: in the lobby it offers a reward or a
 * review, elsewhere it idles or reacts to a score. Init must come first, since it fetches the
 * controllers and the figure that the other methods use; until it clears `isFirst`, Enabled does
 * nothing. DoIdle turns the game's flags into an animation, a button that is open or closed and
 * `lobbyCatState`, and ActionCatButton goes by that string. Events within the animations set off
 * the sounds.
 */
#include "ui/LobbyCatController.h"

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "ui/DailyReward.h"

namespace ww {

void LobbyCatController::Init() {
    gcInstance = GameController::instance;
    dcInstance = DataController::GetInstance();
    skeletonAnimation = node().GetComponent<FigureDisplay>();
    if (skeletonAnimation) {
        animationState_ = &skeletonAnimation->AnimationState();
        skeleton = &skeletonAnimation->Skeleton();
        if (const FigureAsset* data = skeleton->Data()) {
            soundEventData = data->FindEvent("Reward_Sound");
            endCompleteEventData = data->FindEvent("Reward_End");
        }
        // The handler captures `this`, so the subscription must not outlive the cat; Keep is given
        // its handle.
        Keep(animationState_->Subscribe(
            [this](const FigureState::PlayingAnimation& entry, const FigureEventData& e) {
                HandleAnimationStateEvent(entry, e);
            }));
    } else {
        // Without a figure the cat is not seen, but its button still follows the press states.
        log::Once("cat " + node().Path() + " has no figure");
    }
    SkinChange();
    DoIdle();
    isFirst = false;
}

void LobbyCatController::Enabled() {
    if (isFirst) return;
    // A result cat keeps the animation it was given, which a new idle would replace.
    if (faceCatState != FaceCatState::RESULT) DoIdle();
    SkinChange();
    // The daily reward outlives the lobby, so the lobby cat's showing is what asks it to look
    // at the clock again.
    if (faceCatState == FaceCatState::LOBBY && dailyReward) dailyReward->UpdateUI();
}

void LobbyCatController::HandleAnimationStateEvent(const FigureState::PlayingAnimation&,
                                                   const FigureEventData& e) {
    // Events are told apart by address, against the records looked up in Init; others are ignored.
    if (&e == soundEventData) {
        GetFishSound();
    } else if (&e == endCompleteEventData) {
        GetIdle();
    }
}

void LobbyCatController::Play(const std::string& animation) {
    if (animationState_) animationState_->Play(animation, true);
}

void LobbyCatController::DoIdle() {
    switch (faceCatState) {
        case FaceCatState::RESULT:
            Play(HappyRandomIdle());
            break;
        case FaceCatState::LOBBY:
            // The reward goes before the review: with both flags up the cat offers the reward, and
            // the review waits for a later DoIdle.
            if (gcInstance->readyReward) {
                Play("Daily_Reward");
                if (catButton) catButton->interactable = true;
                lobbyCatState = "reward";
            } else if (gcInstance->reviewIconFlag) {
                Play("Review");
                if (catButton) catButton->interactable = true;
                lobbyCatState = "review";
            } else {
                Play("Idle_0");
                // With nothing to offer the button has to be closed, because ActionCatButton takes
                // every state other than "review" for a reward.
                if (catButton) catButton->interactable = false;
                lobbyCatState = "idle";
            }
            break;
        case FaceCatState::NORMAL:
            Play(RandomIdle());
            break;
    }
}

void LobbyCatController::ActionCatButton() {
    // Closed before anything else, so one offer takes one press; DoIdle opens it again when there
    // is something to offer.
    if (catButton) catButton->interactable = false;
    if (lobbyCatState == "review") {
        // The flag is cleared and the review recorded before the page is opened, so the offer is
        // used up whether or not a link is set.
        gcInstance->reviewIconFlag = false;
        dcInstance->SetDidReview();
        if (PLAYSTORE_LINK.empty()) {
            log::Info("no store page is set; the review is recorded and nothing is opened");
        } else {
            services::OpenUrl(PLAYSTORE_LINK);
        }
    } else if (dailyReward) {
        dailyReward->GetReward();
    }
    Play("Idle_0");
}

void LobbyCatController::DoPoor() {
    Play("Score_Low");
}
void LobbyCatController::DoFish() {
    Play("Fish");
}
// Play loops whatever it is given, so this animation does not end by itself; the end event,
// through GetIdle, moves the cat on.
void LobbyCatController::GetFish() {
    Play("Score_Reward");
}

void LobbyCatController::GetIdle() {
    gcInstance->PlayCatOSound();
    Play("Score_Reward_Idle");
}

void LobbyCatController::GetFishSound() {
    gcInstance->PlayBubbleSound();
}

// A figure's skins are named by number, so `skinNumber` 3 puts on "3". HousePanelUI calls this
// after a change, and Enabled catches up on changes made while the cat was hidden.
void LobbyCatController::SkinChange() {
    if (skeleton) skeleton->SetSkin(std::to_string(dcInstance->skinNumber));
}

std::string LobbyCatController::RandomIdle() const {
    static const char* const kIdles[] = {"Idle_0", "Idle_1", "Idle_2"};
    return kIdles[random::Range(0, 3)];
}

std::string LobbyCatController::HappyRandomIdle() const {
    return random::Range(0, 2) == 0 ? "Idle_1" : "Idle_2";
}

}  // namespace ww
