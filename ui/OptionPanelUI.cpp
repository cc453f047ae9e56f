/*
 * Shows the sound switches and the language choices, and writes changes to them into the records.
 * Each action stores the new value first and then redraws from what is stored, so the screen holds
 * no copy of its own. A language change goes further and runs the whole sequence of a showing on
 * the visible screen.
 */
#include "ui/OptionPanelUI.h"

#include <array>
#include <string>

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "ui/ReadingDirection.h"

namespace ww {
namespace {

struct LanguageTexts {
    const char* title;
    const char* sound;
    const char* language;
    const char* plain;
};

// By language number - 1; each language's own words for the three labels and its own name.
constexpr std::array<LanguageTexts, 9> kTexts{{
    {"OPTIONS", "SOUNDS", "LANGUAGE", "ENGLISH"},
    {"設定", "音", "言語", "日本語"},
    {"स्थापना", "ध्वनि", "भाषा: हिन्दी", "हिन्दी"},
    {"گزینه", "صدا", "فارسی", "فارسی"},
    {"選項", "聲音", "語", "繁體中文"},
    {"OPTIONEN", "GERÄUSCHE", "SPRACHE", "Deutsch"},
    {"OPCIONES", "SONIDOS", "IDIOMA", "español"},
    {"OPTIONS", "DES SONS", "LANGUE", "français"},
    {"OPÇÕES", "SONS", "LINGUAGEM", "português"},
}};

// Changes the slot only when there are exactly two looks, off then on, so the index cannot leave
// the list. The cross is the reverse of the switch: visible while it is off.
void ShowSwitch(Picture* slot, Node* cross, const std::vector<Sprite>& looks, bool on) {
    if (slot && looks.size() == 2) slot->sprite = looks[on ? 1 : 0];
    if (cross) cross->SetActive(!on);
}

}  // namespace

void OptionPanelUI::SetUp() {
    bgImg = node().GetComponent<Picture>();
}

std::vector<Label*> OptionPanelUI::LanguageChoices() const {
    return {engText,    jpnText,   hinText,    perText,     taiText,
            germenText, spainText, franceText, protugalText};
}

// Resets all the choices before marking one, so the former choice loses its arrows and colour.
// Language 0 counts as 1. A number outside 1 to 9 returns after the reset, with no choice marked
// and the three headings unchanged.
void OptionPanelUI::UpdateUI() {
    SetBG();
    UpdateSoundUI();
    ClearLanguageText();
    const int lang = gcInstance->lang == 0 ? 1 : gcInstance->lang;
    if (lang < 1 || lang > 9) return;
    const LanguageTexts& texts = kTexts[static_cast<size_t>(lang - 1)];
    for (Label* label : {titleText, soundText, languageText}) {
        if (label) label->language = lang;
    }
    if (titleText) titleText->text = texts.title;
    if (soundText) soundText->text = texts.sound;
    if (languageText) languageText->text = texts.language;
    // Language numbers start at 1 and the list at 0, so language 4 takes entry 3, perText. The
    // list is a temporary, but the label pointer taken from it outlives it.
    if (Label* chosen = LanguageChoices()[static_cast<size_t>(lang - 1)]) {
        chosen->text = std::string("▶ ") + texts.plain + " ◀";
        chosen->color = highLightColor;
    }
}

void OptionPanelUI::ClearLanguageText() {
    const std::vector<Label*> choices = LanguageChoices();
    // The same index serves both lists, so LanguageChoices and kTexts must keep the same order and
    // length.
    for (size_t i = 0; i < choices.size(); ++i) {
        if (!choices[i]) continue;
        choices[i]->text = kTexts[i].plain;
        choices[i]->color = Color::White();
    }
}

void OptionPanelUI::UpdateSoundUI() {
    ShowSwitch(bgSlotImage, bgXIcon, slotOnOffImg, dcInstance->GetIsBGM());
    ShowSwitch(sfxSlotImage, sfxXIcon, slotOnOffImg, dcInstance->GetIsSFX());
}

// The steps after the record call take the language from gcInstance->lang, not from the argument.
// The layout goes back to its authored places before UpdateUI and turns again after it; legibility
// is checked on the final result.
void OptionPanelUI::SetLanguage(int newLanguage) {
    gcInstance->PlayToggleCatSound();
    dcInstance->SetLanguage(newLanguage);
    // The screen stays shown: it turns to the new reading direction at once, as a showing would.
    Unmirror();
    SpeakLanguage(node(), gcInstance->lang);
    UpdateUI();
    FollowReadingDirection();
    KeepLegible(node());
}

void OptionPanelUI::ToggleBG() {
    dcInstance->SetIsBGM(!dcInstance->GetIsBGM());
    gcInstance->PlayToggleSound();
    // Reads the setting back from the records, so it has to follow the store above.
    UpdateSoundUI();
    KeepLegible(node());
    gcInstance->ToggleBackgroundMusic();
}

void OptionPanelUI::ToggleSFX() {
    dcInstance->SetIsSFX(!dcInstance->GetIsSFX());
    gcInstance->PlayToggleSound();
    UpdateSoundUI();
    KeepLegible(node());
}

}  // namespace ww
