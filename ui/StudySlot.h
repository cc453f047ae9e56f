#pragma once

#include <map>
#include <string>

#include "data/StageData.h"
#include "platform/Component.h"
#include "platform/Geometry.h"

namespace ww {

class GameController;
class DataController;
class Label;
class Button;
class Picture;
class Node;

// The catalogue marks a preferred line break in a translation with "|"; the study lists drop
// every mark and join the parts with nothing between them.
struct LineBreakParts {
    std::string firstStr;
    std::string secondStr;
    bool lineBreak = false;
};
LineBreakParts SplitAtLineBreaks(const std::string& newString);

// One word of a stage's study list: its picture, the Korean form, the romanization (hidden
// when the player chose so), the word in the player's language and a pronunciation button.
class StudySlot : public Component {
  public:
    GameController* gcInstance = nullptr;
    DataController* dcInstance = nullptr;
    std::string sb;
    const WordData* wordData = nullptr;
    Label* kwordText = nullptr;
    Label* userText = nullptr;
    Label* phonixText = nullptr;
    Node* phonixTextGO = nullptr;
    const AudioClip* soundClip = nullptr;
    Button* soundButton = nullptr;
    Picture* soundImg = nullptr;
    Color disableColor{0.55f, 0.55f, 0.55f, 0.6f};
    std::string firstStr;
    std::string secondStr;
    std::string chars;
    bool lineBreak = false;
    // The word's picture, from the content's picture table (Korean form -> emoji).
    Picture* wordImg = nullptr;
    const std::map<std::string, std::string>* pictures = nullptr;

    void SetReference(GameController* gc, DataController* dc);
    void SetSlot(const WordData* newWordData);
    void PlayPhonix();
    void EnableSoundButton();
    void DisableSoundButton();
    void ShowPhonixGO();
    void HidePhonixGO();

  private:
    void LineBreakRemover(const std::string& newString);
};

// The emoji of a word, or empty when the table has none.
std::string WordPicture(const std::map<std::string, std::string>* pictures,
                        const std::string& korean);

}  // namespace ww
