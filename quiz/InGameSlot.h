#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Sprite.h"

namespace ww {

class GameController;
class InGameController;
class Label;
class Button;
class Picture;
class Node;

// One answer button of the word mode: a word in the player's language, judged by the Korean
// form it stands for.
class InGameSlot : public Component {
  public:
    GameController* gcInstance = nullptr;
    InGameController* inGameController = nullptr;
    std::string backupAnswer;
    Label* choiceText = nullptr;
    Node* choiceTextGO = nullptr;
    Button* choiceButton = nullptr;
    Picture* background = nullptr;
    std::vector<std::string> chars;
    std::string firstStr;
    std::string secondStr;
    bool lineBreak = false;

    void SetInitSlotWord(const std::string& userWord, const std::string& anserWord,
                         InGameController* igc);
    void SetSlotWord(const std::string& userWord, const std::string& anserWord);
    void ShowText();
    void HideText();
    void EnableButton();
    void DisableButton();
    void Highlight();
    void RemoveHighlight();
    void InitHighLight(Color c, const Sprite& s);
    void SetHighlight();
    void OnSelect();
    void LineBreakChecker(const std::string& newString);
};

}  // namespace ww
