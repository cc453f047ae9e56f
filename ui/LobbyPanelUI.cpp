/*
 * Draws the lobby from the saved records and keeps it in step with the page and the mode. SetUp
 * gathers the section buttons into parallel vectors and restores the saved page, and UpdateUI
 * redraws texts, counts and buttons at each showing. TogglePage and ToggleMode change one value,
 * panelNumber or the records' modIndex, and then rerun the helpers that read it, so the value has
 * to change before the helpers run.
 */
#include "ui/LobbyPanelUI.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace ww {

void LobbyPanelUI::SetUp() {
    bgImg = node().GetComponent<Picture>();

    // Emptied first because the loop below appends: index i must name the same button's label,
    // node, plate and star mark in all four.
    sectionNameTexts.clear();
    buttonGO.clear();
    buttonPanels.clear();
    maxStarImageGO.clear();
    if (textParentTransform) {
        // Every section button is shown at launch, so this finds one name per button.
        sectionNameTexts = textParentTransform->FindAllInChildren<Label>(false);
        for (size_t i = 0; i < sectionNameTexts.size(); ++i) {
            Node* button = textParentTransform->Child(i);
            buttonGO.push_back(button);
            // A missing child still gets a null entry, which keeps the indexes aligned; the
            // helpers skip the nulls.
            buttonPanels.push_back(button ? button->GetComponent<Picture>() : nullptr);
            maxStarImageGO.push_back(button ? button->Child(1) : nullptr);
        }
    }

    // A saved page past the last one stays past it (no sections shown), but no further: the
    // page's first button index must not overflow.
    panelNumber =
        std::clamp(dcInstance->LoadNumber("PageNumber"), 0, static_cast<int>(pageButtons.size()));
    SetPanel();
    SetBG();
    DisplayButtonPanel();
    ButtonControll(panelNumber);
    // Redraws the fish counts as soon as the hub reports a change, without waiting for the next
    // showing.
    Listen(gcInstance->onUseTicketChanged, [this] { UpdateFishUI(); });
}

void LobbyPanelUI::UpdateUI() {
    UpdateFishUI();
    SectionButtonTraslation();
    CaptionTranslation();
    DisplaySectionButton();
    SetModIcon();
    if (getPromoGO) {
        getPromoGO->SetActive(dcInstance->didPromo == 1 && dcInstance->didGetPromoReward == 0);
    }
}

void LobbyPanelUI::UpdateFishUI() {
    if (goldFishText) goldFishText->text = std::to_string(dcInstance->goldFish);
    if (silverFishText) silverFishText->text = std::to_string(dcInstance->silverFish);
}

void LobbyPanelUI::SectionButtonTraslation() {
    const int lang = gcInstance->lang;
    // The keys are fetched once and kept. The texts are looked up from them on each call, so a new
    // language needs no new fetch.
    if (!hasSectionName) {
        sectionName = dcInstance->GetAllSectionName();
        hasSectionName = true;
    }
    // The shorter list sets the limit: with 20 labels and 18 keys, labels 18 and 19 keep their
    // text.
    const size_t count = std::min(sectionNameTexts.size(), sectionName.size());
    for (size_t i = 0; i < count; ++i) {
        if (i < maxStarImageGO.size() && maxStarImageGO[i]) {
            maxStarImageGO[i]->SetActive(dcInstance->MaxStarForSectionByMod(sectionName[i]));
        }
        Label* name = sectionNameTexts[i];
        name->text = Localized(sectionName[i]);
        name->language = lang;
    }
}

void LobbyPanelUI::CaptionTranslation() {
    for (const Caption& caption : captions) Localize(caption.label, caption.key, caption.english);
}

void LobbyPanelUI::DisplayButtonPanel() {
    const std::vector<Sprite>& plates =
        dcInstance->modIndex == 0 ? dcInstance->slotSprites : dcInstance->achievementSlotSprites;
    // An empty list would make the modulo below divide by zero. The second modulo keeps the index
    // in range when there are fewer than nine plates: with 4 plates, button 15 gives 15 % 9 = 6,
    // then 6 % 4 = 2.
    if (plates.empty()) return;
    for (size_t i = 0; i < buttonPanels.size(); ++i) {
        // Nine colours, repeating every nine buttons.
        if (buttonPanels[i]) buttonPanels[i]->sprite = plates[i % 9 % plates.size()];
    }
}

void LobbyPanelUI::SetPanel() {
    if (!panelImage) return;
    const std::vector<Sprite>& panels = dcInstance->modIndex == 0 ? normalPanels : nightPanels;
    // The page just past the last one, which SetUp lets through, can end here; the panel then
    // keeps its former sprite.
    if (panelNumber < 0 || panelNumber >= static_cast<int>(panels.size())) {
        log::Once("the lobby has no page panel for page " + std::to_string(panelNumber));
        return;
    }
    panelImage->sprite = panels[static_cast<size_t>(panelNumber)];
}

void LobbyPanelUI::SetModIcon() {
    const int mode = dcInstance->modIndex;
    if (modIconImg && mode >= 0 && mode < static_cast<int>(modIconSprites.size())) {
        modIconImg->sprite = modIconSprites[static_cast<size_t>(mode)];
    }
    Localize(modNameText, mode == 0 ? "WORDS" : "LETTERS");
}

// Enabling all the buttons first makes the page just left pressable again. A number without a
// button leaves them all enabled.
void LobbyPanelUI::ButtonControll(int buttonNum) {
    for (Button* button : pageButtons) {
        if (button) button->interactable = true;
    }
    // The current page's button is the one that cannot be pressed.
    if (buttonNum >= 0 && buttonNum < static_cast<int>(pageButtons.size()) &&
        pageButtons[static_cast<size_t>(buttonNum)]) {
        pageButtons[static_cast<size_t>(buttonNum)]->interactable = false;
    }
}

void LobbyPanelUI::DisplaySectionButton() {
    for (Node* button : buttonGO) {
        if (button) button->SetActive(false);
    }
    EnableSectionButton(maxButtonCnt * panelNumber);
}

// Shows one page's worth of buttons from newstartIndex, cut at the end of the list. With 20
// buttons, page 2 starts at 18 and count is min(9, 2) = 2, so 18 and 19 appear. A start of 27
// gives -7, raised to 0, and nothing is shown.
void LobbyPanelUI::EnableSectionButton(int newstartIndex) {
    const int total = static_cast<int>(buttonGO.size());
    const int count =
        newstartIndex == 0 ? maxButtonCnt : std::min(maxButtonCnt, total - newstartIndex);
    const int first = std::max(0, newstartIndex);
    const int end = std::min(total, newstartIndex + std::max(0, count));
    for (int i = first; i < end; ++i) {
        if (buttonGO[static_cast<size_t>(i)]) buttonGO[static_cast<size_t>(i)]->SetActive(true);
    }
    // The lobby's first display after launch has no animation.
    if (firstBubble) {
        // The flag is spent here, so the next display is animated, whether it comes from a
        // showing, a page turn or a mode switch.
        firstBubble = false;
        return;
    }
    for (int i = first; i < end; ++i) {
        Node* button = buttonGO[static_cast<size_t>(i)];
        if (Trigger* trigger = button ? button->GetComponent<Trigger>() : nullptr) {
            trigger->SetTrigger("Bubble");
        }
    }
}

// panelNumber must be set before SetPanel and DisplaySectionButton, which read it. The range is
// the caller's duty; TakeKey tests it first.
void LobbyPanelUI::TogglePage(int panelNum) {
    dcInstance->SaveNumber("PageNumber", panelNum);
    panelNumber = panelNum;
    ButtonControll(panelNum);
    SetPanel();
    DisplaySectionButton();
    KeepLegible(node());
    gcInstance->PlayBubbleSound();
}

bool LobbyPanelUI::TakeKey(const std::string& key) {
    int page = 0;
    if (key == "PageUp") {
        page = panelNumber - 1;
    } else if (key == "PageDown") {
        page = panelNumber + 1;
    } else if (const int digit = input::DigitOf(key); digit >= 1) {
        // Keys count pages from 1 and the index from 0, so key 3 opens page index 2.
        page = digit - 1;
    } else {
        return false;
    }
    // A page out of range or already open changes nothing, yet the key counts as used: Page Up on
    // page 0 gives -1 and stops here.
    if (page >= 0 && page < static_cast<int>(pageButtons.size()) && page != panelNumber) {
        TogglePage(page);
    }
    return true;
}

// The mode switches first because plates, panel, background and icon are chosen from it. The page
// stays the same. The legibility check comes last, when the new pictures are in place.
void LobbyPanelUI::ToggleMode() {
    dcInstance->ToggleModIndex();
    gcInstance->PlayToggleCatSound();
    DisplayButtonPanel();
    SetPanel();
    SetBG();
    DisplaySectionButton();
    SectionButtonTraslation();
    SetModIcon();
    KeepLegible(node());
}

void LobbyPanelUI::EffectiveGoldFish(float newStartScale) {
    if (!goldFishText) return;
    goldFishText->text = std::to_string(dcInstance->goldFish);
    Node& text = goldFishText->node();
    // Enlarged at once, before the tween starts, so that there is a larger text to bring back.
    text.scale = {newStartScale, newStartScale};
    Tweens::Of(scene()).ScaleBack(text, 0.35f);
}

// The records change before anything is drawn, so the bouncing count and UpdateUI both read the
// new values. UpdateUI also decides again whether the promotion button is shown.
void LobbyPanelUI::GetPromotionReward() {
    gcInstance->PlayBuySound();
    dcInstance->AddGoldFish(10);
    dcInstance->SetDidGetPromoReward();
    EffectiveGoldFish(1.8f);
    UpdateUI();
}

}  // namespace ww
