#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Subscription.h"

namespace ww::input {

// Keys the game reacts to, by name: "Escape", "Return", "Space", "Left", ... (SDL's names).
using KeyHandler = std::function<void(const std::string& key)>;
// The handler hears every key for as long as the token is kept.
Subscription SubscribeKey(KeyHandler handler);
void PressKey(const std::string& key);

}  // namespace ww::input
