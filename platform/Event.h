#pragma once

#include "platform/Subscription.h"

namespace ww {

// A multicast event without arguments (see HandlerList for the firing rules). Subscribing
// returns the token that keeps the handler.
using Event = HandlerList<>;

}  // namespace ww
