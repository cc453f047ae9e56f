#include "ui/DailyReward.h"

#include "platform/Log.h"

namespace ww {

void DailyReward::GetReward() {
    log::Once("the daily reward is not available in this build yet");
}

}  // namespace ww
