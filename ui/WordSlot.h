#pragma once

#include <string>

#include "data/StageData.h"
#include "data/WordPictures.h"
#include "platform/Component.h"
#include "platform/Geometry.h"

namespace ww {

class GameController;
class Label;
class Button;
class Picture;

// The catalogue marks a preferred line break in a translation with "|"; the study lists drop
// every mark and join the parts with nothing between them.
struct LineBreakParts {
    std::string firstStr;
    std::string secondStr;
    bool lineBreak = false;
};
LineBreakParts SplitAtLineBreaks(const std::string& newString);

// What both study lists show of one word: the Korean form, the romanization, the word in the
// player's language, its picture and a pronunciation button that rests while the clip plays.
class WordSlot : public Component {
  public:
    GameController* gcInstance = nullptr;
    std::string sb;
    const WordData* wordData = nullptr;
    Label* kwordText = nullptr;
    Label* userText = nullptr;
    Label* phonixText = nullptr;
    const AudioClip* soundClip = nullptr;
    Button* soundButton = nullptr;
    Picture* soundImg = nullptr;
    Color disableColor{0.55f, 0.55f, 0.55f, 0.6f};
    std::string firstStr;
    std::string secondStr;
    std::string chars;
    bool lineBreak = false;
    // The word's picture, from the content's picture table; `section` (the section shown)
    // picks the sense of a form that has one in two sections.
    Picture* wordImg = nullptr;
    const PictureTable* pictures = nullptr;
    std::string section;

    void EnableSoundButton();
    void DisableSoundButton();

  protected:
    // Shows the parts common to both lists; the Korean line is the caller's.
    void ShowWord(const WordData& word);
    void LineBreakRemover(const std::string& newString);
};

}  // namespace ww
