/*
 * Fills the widgets for one word: ShowWord sends the player's-language text through
 * LineBreakRemover, which stores its two parts and shows them joined, while the sound button
 * methods change clickability and tint together.
 */
#include "ui/WordSlot.h"

#include "core/GameController.h"
#include "platform/Widgets.h"

namespace ww {

LineBreakParts SplitAtLineBreaks(const std::string& newString) {
    LineBreakParts parts;
    // Byte by byte is safe: '|' never occurs inside a multi-byte UTF-8 sequence.
    for (const char c : newString) {
        // Only the first mark splits; later ones are just dropped, so "a|b|c" gives "a" and "bc".
        if (c == '|') {
            parts.lineBreak = true;
        } else if (parts.lineBreak) {
            parts.secondStr += c;
        } else {
            parts.firstStr += c;
        }
    }
    return parts;
}

void WordSlot::ShowWord(const WordData& word) {
    if (phonixText) phonixText->text = "[" + word.phonics + "]";
    soundClip = word.soundClip;
    // Needs gcInstance set beforehand, whereas the widget pointers may be null.
    LineBreakRemover(gcInstance->GetUserWord(word));
    if (wordImg) {
        wordImg->sprite = WordPictureSprite(FindWordPicture(pictures, section, word.korWord));
    }
}

void WordSlot::LineBreakRemover(const std::string& newString) {
    chars = newString;
    const LineBreakParts parts = SplitAtLineBreaks(chars);
    // Overwrites all three fields, so nothing of the previous word remains, even without a label.
    lineBreak = parts.lineBreak;
    firstStr = parts.firstStr;
    secondStr = parts.secondStr;
    if (userText) {
        userText->text = firstStr + secondStr;
        userText->language = gcInstance->lang;
    }
}

void WordSlot::DisableSoundButton() {
    if (soundButton) soundButton->interactable = false;
    if (soundImg) soundImg->color = disableColor;
}

void WordSlot::EnableSoundButton() {
    if (soundButton) soundButton->interactable = true;
    if (soundImg) soundImg->color = Color::White();
}

}  // namespace ww
