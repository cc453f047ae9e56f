#include "ui/AllStudySlotUI.h"

#include "core/GameController.h"
#include "platform/Widgets.h"
#include "ui/StudySlot.h"

namespace ww {

void AllStudySlotUI::SetReference(GameController* gc) {
    gcInstance = gc;
}

void AllStudySlotUI::SetSlot(const WordData* newWordData, int newIndex) {
    sb.clear();
    wordData = newWordData;
    if (!wordData) return;
    sb += std::to_string(newIndex + 1);
    sb += ". ";
    sb += wordData->korWord;
    if (kwordText) kwordText->text = sb;
    if (phonixText) phonixText->text = "[" + wordData->phonics + "]";
    soundClip = wordData->soundClip;
    LineBreakRemover(gcInstance ? gcInstance->GetUserWord(*wordData) : wordData->engWord);
    if (wordImg) {
        const std::string emoji = WordPicture(pictures, wordData->korWord);
        wordImg->sprite = emoji.empty() ? Sprite{} : Sprite::Emoji(emoji);
    }
}

void AllStudySlotUI::LineBreakRemover(const std::string& newString) {
    chars = newString;
    const LineBreakParts parts = SplitAtLineBreaks(chars);
    lineBreak = parts.lineBreak;
    firstStr = parts.firstStr;
    secondStr = parts.secondStr;
    if (userText) {
        userText->text = firstStr + secondStr;
        userText->language = gcInstance ? gcInstance->lang : 1;
    }
}

void AllStudySlotUI::PlayPhonix() {
    if (!soundClip || !gcInstance) return;
    gcInstance->PlayPhonixAll(soundClip, 0.8f, this);
    DisableSoundButton();
}

void AllStudySlotUI::DisableSoundButton() {
    if (soundButton) soundButton->interactable = false;
    if (soundImg) soundImg->color = disableColor;
}

void AllStudySlotUI::EnableSoundButton() {
    if (soundButton) soundButton->interactable = true;
    if (soundImg) soundImg->color = Color::White();
}

}  // namespace ww
