#pragma once

#include "platform/Component.h"

namespace ww {

// The daily gold fish, timed by a web server's clock. The clock check and the reward screen
// are not built yet; the lobby cat already calls GetReward.
class DailyReward : public Component {
  public:
    virtual void GetReward();
};

}  // namespace ww
