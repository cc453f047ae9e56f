/*
 * Wake reads the skin number directly from the save and uses it as the skin's name; a missing or
 * negative number gives "0".
 */
#include "core/LoadingCatController.h"

#include <algorithm>
#include <string>

#include "data/SaveSystem.h"
#include "platform/Figure.h"
#include "platform/Node.h"

namespace ww {

int LoadingCatController::LoadSkin() {
    const auto stored = SaveSystem::LoadInt("Skin");
    return stored ? std::max(0, stored->x0fj3c2) : 0;
}

void LoadingCatController::Wake() {
    figure_ = node().GetComponent<FigureDisplay>();
    if (!figure_) return;
    figure_->Skeleton().SetSkin(std::to_string(LoadSkin()));
}

}  // namespace ww
