#include "ui/StudySlot.h"

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace ww {

LineBreakParts SplitAtLineBreaks(const std::string& newString) {
    LineBreakParts parts;
    // Byte by byte is safe: '|' never occurs inside a multi-byte UTF-8 sequence.
    for (const char c : newString) {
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

std::string WordPicture(const std::map<std::string, std::string>* pictures,
                        const std::string& korean) {
    if (!pictures) return {};
    const auto found = pictures->find(korean);
    return found == pictures->end() ? std::string() : found->second;
}

void StudySlot::SetReference(GameController* gc, DataController* dc) {
    gcInstance = gc;
    dcInstance = dc;
}

void StudySlot::SetSlot(const WordData* newWordData) {
    sb.clear();
    wordData = newWordData;
    if (dcInstance && dcInstance->isPhonix != 0) {
        HidePhonixGO();
    } else {
        ShowPhonixGO();
    }
    if (!wordData) return;
    if (kwordText) kwordText->text = wordData->korWord;
    sb += "[";
    sb += wordData->phonics;
    sb += "]";
    if (phonixText) phonixText->text = sb;
    soundClip = wordData->soundClip;
    LineBreakRemover(gcInstance ? gcInstance->GetUserWord(*wordData) : wordData->engWord);
    if (wordImg) {
        const std::string emoji = WordPicture(pictures, wordData->korWord);
        wordImg->sprite = emoji.empty() ? Sprite{} : Sprite::Emoji(emoji);
    }
}

void StudySlot::LineBreakRemover(const std::string& newString) {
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

void StudySlot::PlayPhonix() {
    if (!soundClip || !gcInstance) return;
    gcInstance->PlayPhonix(soundClip, 1.0f, this);
    DisableSoundButton();
}

void StudySlot::DisableSoundButton() {
    if (soundButton) soundButton->interactable = false;
    if (soundImg) soundImg->color = disableColor;
}

void StudySlot::EnableSoundButton() {
    if (soundButton) soundButton->interactable = true;
    if (soundImg) soundImg->color = Color::White();
}

void StudySlot::ShowPhonixGO() {
    if (phonixTextGO) phonixTextGO->SetActive(true);
}

void StudySlot::HidePhonixGO() {
    if (phonixTextGO) phonixTextGO->SetActive(false);
}

}  // namespace ww
