#include "quiz/InGameController.h"

#include "platform/Utf8.h"

namespace ww {

void InGameController::CreateDummyText(const std::vector<std::string>& newDummy) {
    dummys.clear();
    for (const std::string& piece : newDummy) {
        if (piece.empty()) continue;
        // A piece that does not start with a whole character would show as a broken letter.
        const utf8::Step first = utf8::DecodeAt(piece, 0);
        if (first.valid) dummys.push_back(piece.substr(0, first.length));
    }
}

}  // namespace ww
