#pragma once

#include <map>
#include <string>

#include "data/StageData.h"
#include "platform/Component.h"
#include "platform/Geometry.h"

namespace ww {

class GameController;
class Label;
class Button;
class Picture;

// One numbered word of the whole-section study list: "1. " and the Korean form, the
// romanization (always shown here), the word in the player's language, a pronunciation button.
class AllStudySlotUI : public Component {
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
    // The word's picture, from the content's picture table (Korean form -> emoji).
    Picture* wordImg = nullptr;
    const std::map<std::string, std::string>* pictures = nullptr;

    void SetReference(GameController* gc);
    void SetSlot(const WordData* newWordData, int newIndex);
    void PlayPhonix();
    void EnableSoundButton();
    void DisableSoundButton();

  private:
    void LineBreakRemover(const std::string& newString);
};

}  // namespace ww
