#include "quiz/InGameController.h"

namespace ww {

std::string FirstCharacter(const std::string& text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    return text.substr(0, std::min(length, text.size()));
}

void InGameController::CreateDummyText(const std::vector<std::string>& newDummy) {
    dummys.clear();
    for (const std::string& piece : newDummy) {
        std::string letter = FirstCharacter(piece);
        if (!letter.empty()) dummys.push_back(std::move(letter));
    }
}

}  // namespace ww
