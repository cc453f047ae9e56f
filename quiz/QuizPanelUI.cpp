#include "quiz/QuizPanelUI.h"

#include "quiz/InGameController.h"

namespace ww {

bool QuizPanelUI::Back() {
    if (inGameController) inGameController->LeaveStage();
    if (leaveAction) leaveAction();
    return true;
}

}  // namespace ww
