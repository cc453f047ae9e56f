#pragma once

#include <vector>

#include "core/GameController.h"

namespace ww {

// The hub's sounds and the files they come from, in one list: the scene wires the hub from it
// and the content checker checks the files against it. A single sound is sounds/<file>.ogg;
// a group is every sounds/<file>*.ogg, of which the hub plays one at random.
struct HubSound {
    const char* file;
    const AudioClip* GameController::*single = nullptr;
    std::vector<const AudioClip*> GameController::*group = nullptr;
};

inline constexpr HubSound kHubSounds[] = {
    {"bgm", &GameController::bgmAudioClip},
    {"o", &GameController::oSound},
    {"x", &GameController::xSound},
    {"cat_o_", nullptr, &GameController::oCatSound},
    {"cat_x_", nullptr, &GameController::xCatSound},
    {"bridge_", nullptr, &GameController::bridgeSound},
    {"typing_", nullptr, &GameController::typingClips},
    {"heart_", nullptr, &GameController::heartSound},
    {"bubble_", nullptr, &GameController::bubbleSound},
    {"slam", &GameController::slamSound},
    {"cat_toggle", &GameController::catToggleSound},
    {"error", &GameController::errorSound},
    {"toggle", &GameController::toggleSound},
    {"confirm", &GameController::confirmSound},
    {"cancel", &GameController::cancelSound},
    {"unlock", &GameController::unlockSound},
    {"buy", &GameController::buySound},
    {"start", &GameController::startSound},
    {"pop_up", &GameController::popUpSound},
    {"pop_down", &GameController::popDownSound},
    {"reward", &GameController::rewardSound},
};

}  // namespace ww
