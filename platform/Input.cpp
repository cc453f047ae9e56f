#include "platform/Input.h"

namespace ww::input {
namespace {
HandlerList<const std::string&>& Handlers() {
    static HandlerList<const std::string&> handlers;
    return handlers;
}
}  // namespace

Subscription SubscribeKey(KeyHandler handler) {
    return Handlers().Subscribe(std::move(handler));
}

void PressKey(const std::string& key) {
    Handlers().Fire(key);
}

}  // namespace ww::input
