#pragma once

#include <deque>
#include <string>

#include "platform/Component.h"
#include "platform/HangulComposer.h"

namespace ww {

class InGameController;
class Label;
class Node;

// Spelling by keyboard in the letter mode. The 2-set keyboard's keys are composed into
// syllables, and an input method's committed syllables count the same; each finished syllable
// presses the open letter button that shows it, and one that no button shows is a wrong letter.
// A syllable is finished when the next one begins, on Space or Enter, and the word's last one
// as soon as the syllable being composed equals it. The syllable being composed is shown as it
// grows; Backspace takes back a jamo.
class LetterTyping : public Component {
  public:
    InGameController* inGameController = nullptr;
    Label* composingText = nullptr;
    // The bubble around the syllable being composed, shown while there is one.
    Node* composingGO = nullptr;

    // Space, Enter (while a syllable is being composed) and Backspace; true when used.
    bool TakeKey(const std::string& key);
    // The keyboard's letters and an input method's syllables; true when any was used.
    bool TakeText(const std::string& text);
    std::string Composing() const { return composer_.Composing(); }
    void Update(float deltaSeconds) override;

  private:
    bool Open() const;
    void Finish(const std::string& syllable);
    // Presses the buttons of the finished syllables while the buttons are open; the ones typed
    // during the short pause after a right letter wait for them.
    void PressFinished();
    void ShowComposing();

    HangulComposer composer_;
    std::deque<std::string> finished_;
};

}  // namespace ww
