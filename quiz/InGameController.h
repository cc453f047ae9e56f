#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace ww {

// The quiz driver. So far it keeps the distractor letters for the letter quiz; the quiz
// flow itself is not built yet.
class InGameController : public Component {
  public:
    std::vector<std::string> dummys;  // one letter (a UTF-8 character) each

    // Keeps the first character of every piece; an empty piece, or one that does not start
    // with valid UTF-8, gives nothing.
    void CreateDummyText(const std::vector<std::string>& newDummy);
};

}  // namespace ww
