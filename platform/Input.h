#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ww::input {

// Keys the game reacts to, by name: "Escape", "Return", "Space", "Left", ... (SDL's names).
using KeyHandler = std::function<void(const std::string& key)>;
void SubscribeKey(KeyHandler handler);
void PressKey(const std::string& key);
void ClearKeyHandlers();

}  // namespace ww::input
