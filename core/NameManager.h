#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace ww {

class GameController;

// One translated interface text: column 0 is the key and the English text, 1..8 the others.
struct NameData {
    std::array<std::string, 9> stringKey;
};

// Interface texts by key in the current language.
class NameManager : public Component {
  public:
    std::vector<NameData> nameDatas;
    GameController* gcInstance = nullptr;

    void Start() override;
    std::string FindNameData(const std::string& newName) const;

    // Every key asked for that the table lacks (it then shows as itself), for the test that
    // opens every screen in every language.
    const std::set<std::string>& MissingKeys() const { return missingKeys_; }

  private:
    mutable std::set<std::string> missingKeys_;
};

// Reads the translation table: a key and eight more columns per line, tab-separated.
// Lines with fewer columns keep the key in the missing ones; `problems` lists them.
std::vector<NameData> ParseTranslationTable(const std::string& text,
                                            std::vector<std::string>* problems = nullptr);

}  // namespace ww
