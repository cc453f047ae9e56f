#include "platform/Input.h"

namespace ww::input {
namespace {
std::vector<KeyHandler>& Handlers() {
    static std::vector<KeyHandler> handlers;
    return handlers;
}
}  // namespace

void SubscribeKey(KeyHandler handler) {
    Handlers().push_back(std::move(handler));
}

void PressKey(const std::string& key) {
    const auto handlers = Handlers();
    for (const auto& handler : handlers) handler(key);
}

void ClearKeyHandlers() {
    Handlers().clear();
}

}  // namespace ww::input
