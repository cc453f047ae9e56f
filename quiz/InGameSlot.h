#pragma once

#include <string>
#include <vector>

#include "quiz/QuizSlot.h"

namespace ww {

// One answer button of the word mode: a word in the player's language, judged by the Korean
// form it stands for.
class InGameSlot : public QuizSlot {
  public:
    std::string backupAnswer;
    Label* choiceText = nullptr;
    std::vector<std::string> chars;
    std::string firstStr;
    std::string secondStr;
    bool lineBreak = false;

    void SetInitSlotWord(const std::string& userWord, const std::string& anserWord,
                         InGameController* igc);
    void SetSlotWord(const std::string& userWord, const std::string& anserWord);
    void EnableButton();
    void Highlight();
    void RemoveHighlight();
    void InitHighLight(Color c, const Sprite& s);
    void SetHighlight();
    void OnSelect();
    void LineBreakChecker(const std::string& newString);
};

// An answer's label from the two parts of its translation: one line each. A break inside a word
// of a script that hyphenates (between two Latin letters, as the catalogue marks German
// compounds: "die Wasser|melone") ends the first line in a hyphen.
std::string TwoLineLabel(const std::string& first, const std::string& second);

}  // namespace ww
