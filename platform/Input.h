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
// The number of a digit key, of the top row ("1") or the keypad ("Keypad 1"); -1 for any other.
int DigitOf(const std::string& key);

// Text as it is typed: the characters a key gives ("r", "R", " "), or what an input method
// commits (a Hangul syllable, a word).
using TextHandler = std::function<void(const std::string& text)>;
Subscription SubscribeText(TextHandler handler);
void TypeText(const std::string& text);

}  // namespace ww::input
