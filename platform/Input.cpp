/*
 * Passes key names and typed text on to their subscribers through two separate lists, so a key
 * handler never hears text, nor a text handler keys.
 */
#include "platform/Input.h"

#include <string_view>

namespace ww::input {
namespace {
HandlerList<const std::string&>& Handlers() {
    static HandlerList<const std::string&> handlers;
    return handlers;
}
HandlerList<const std::string&>& TextHandlers() {
    static HandlerList<const std::string&> handlers;
    return handlers;
}
}  // namespace

Subscription SubscribeText(TextHandler handler) {
    return TextHandlers().Subscribe(std::move(handler));
}

void TypeText(const std::string& text) {
    TextHandlers().Fire(text);
}

Subscription SubscribeKey(KeyHandler handler) {
    return Handlers().Subscribe(std::move(handler));
}

// "Keypad 7" loses its seven-character prefix and gives 7; "Keypad Enter" leaves "Enter", which is
// longer than one character, and gives -1.
int DigitOf(const std::string& key) {
    std::string_view name = key;
    if (name.starts_with("Keypad ")) name.remove_prefix(7);
    if (name.size() != 1 || name[0] < '0' || name[0] > '9') return -1;
    return name[0] - '0';
}

void PressKey(const std::string& key) {
    Handlers().Fire(key);
}

}  // namespace ww::input
