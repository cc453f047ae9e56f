/*
 * Fills the results screen from the current state of the game and data controllers. Refresh leads
 * to ShowResult, which sets the title, buttons, stars and count, plays the sound and the cat's
 * reaction for the grade, and updates the lobby panel last. The widget pointers may be null and
 * their part is then skipped, but gcInstance and dcInstance must exist. Showing is not a pure
 * redraw: each call plays a sound, and a grade of 3 also calls SetStageRewarded.
 */
#include "rewards/BridgePanelUI.h"

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "rewards/RewardManager.h"
#include "ui/LobbyCatController.h"
#include "ui/LobbyPanelUI.h"
#include "ui/ReadingDirection.h"

namespace ww {
namespace {

// The picture of `index`, or nothing when the table is too short (said once).
const Sprite* Entry(const std::vector<Sprite>& table, int index, const char* what) {
    // The pointer leads into the table itself, so callers copy the sprite at once. A language
    // number of 0 asks for title -1 and ends in the null result, which leaves the old title in
    // place.
    if (index >= 0 && index < static_cast<int>(table.size())) {
        return &table[static_cast<size_t>(index)];
    }
    log::Once(std::string("the results screen has no ") + what + " picture " +
              std::to_string(index));
    return nullptr;
}

}  // namespace

void BridgePanelUI::SetUp() {
    bgImg = node().GetComponent<Picture>();
}

bool BridgePanelUI::Back() {
    gcInstance->GoHome();
    return true;
}

void BridgePanelUI::SetButtonLayout(int plr, int ptb, int s) {
    if (!horizontalLayoutGroup) return;
    horizontalLayoutGroup->paddingLeft = static_cast<float>(plr);
    horizontalLayoutGroup->paddingRight = static_cast<float>(plr);
    horizontalLayoutGroup->paddingTop = static_cast<float>(ptb);
    horizontalLayoutGroup->paddingBottom = static_cast<float>(ptb);
    horizontalLayoutGroup->spacing = static_cast<float>(s);
    // Comes after all five values are set, so the row is arranged with the new ones.
    horizontalLayoutGroup->Arrange();
}

void BridgePanelUI::ShowResult() {
    SetBG();

    if (resultTitleImg) {
        if (const Sprite* title = Entry(resultSprites, dcInstance->language - 1, "title")) {
            resultTitleImg->sprite = *title;
        }
    }

    const bool hasNext = dcInstance->NextableWithOutLock();
    if (NextButton) NextButton->SetActive(hasNext);
    if (hasNext) {
        SetButtonLayout(10, 25, 30);
    } else {
        SetButtonLayout(30, 15, 100);
    }

    const bool offerSilver =
        gcInstance->canSilverAds && rewardManager && rewardManager->HasLinkAD();
    if (silverFishAdsBtnGO) silverFishAdsBtnGO->SetActive(offerSilver);
    if (silverFishAdsBtn) silverFishAdsBtn->interactable = offerSilver;

    // Reset first, because the default case sets no stars and a missing picture changes nothing;
    // the stars of the previous showing would otherwise remain.
    if (starImg) starImg->sprite = zeroStarSprite;
    const int count = dcInstance->resultCount;
    const auto& stars = dcInstance->starSprites;
    auto showStars = [&](int grade) {
        if (!starImg) return;
        if (const Sprite* picture = Entry(stars, grade, "grade")) starImg->sprite = *picture;
    };
    switch (DataController::GetResultToGrade(count)) {
        case 3:
            gcInstance->PlayRewardSound();
            dcInstance->SetStageRewarded();
            showStars(3);
            break;
        case 2:
            gcInstance->PlayBridgeSound();
            if (resultCat) resultCat->DoIdle();
            showStars(2);
            break;
        case 1:
            gcInstance->PlayBridgeSound();
            if (resultCat) resultCat->DoPoor();
            showStars(1);
            break;
        default:
            gcInstance->PlayBridgeSound();
            if (resultCat) resultCat->DoPoor();
            break;
    }

    // With nine pictures a count of 12 shows picture 8 and -1 shows picture 0. The inner max keeps
    // the upper bound at 0 for an empty table, as clamp needs low not above high; Entry then finds
    // nothing and the old picture stays.
    if (resultCountImg) {
        // A count outside 0..8 would be a fault of the quiz; the nearest picture is shown.
        const int shown =
            std::clamp(count, 0, std::max(0, static_cast<int>(countSprites.size()) - 1));
        if (shown != count) log::Once("the results screen got a count of " + std::to_string(count));
        // Persian writes its numbers in Persian digits, as its texts do.
        const bool persian =
            WritesPersianDigits(dcInstance->language) && !persianCountSprites.empty();
        if (const Sprite* picture =
                Entry(persian ? persianCountSprites : countSprites, shown, "count")) {
            resultCountImg->sprite = *picture;
        }
    }

    // Runs after the grade switch, so SetStageRewarded has already been called when the lobby
    // updates.
    if (lobbyPanelUI) lobbyPanelUI->UpdateUI();
}

}  // namespace ww
