/*
 * Writes the fish counts held by dcInstance into the labels, plainly on a refresh or with a pulse
 * after a change. ExchangeFish changes the counts first and pulses both labels afterwards, so that
 * they show the new numbers.
 */
#include "rewards/InfoPanelUI.h"

#include <string>

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace ww {

void InfoPanelUI::SetUp() {
    bgImg = node().GetComponent<Picture>();
}

void InfoPanelUI::UpdateUI() {
    SetBG();
    UpdateFishUI();
    Localize(titleText, "STORE");
    for (const Caption& caption : captions) Localize(caption.label, caption.key);
    // Entry 1 is read, so a list with fewer than two entries leaves the icon as it is.
    if (adsIcon && adsSprite.size() > 1) adsIcon->sprite = adsSprite[1];
}

void InfoPanelUI::UpdateFishUI() {
    if (goldFishText) goldFishText->text = std::to_string(dcInstance->goldFish);
    if (silverFishText) silverFishText->text = std::to_string(dcInstance->silverFish);
}

void InfoPanelUI::Pulse(Label* text, int count, float startScale) {
    if (!text) return;
    text->text = std::to_string(count);
    Node& target = text->node();
    target.scale = {startScale, startScale};
    // A new pulse replaces a running one; the text always ends at scale 1.
    Tweens::Of(scene()).ScaleBack(target, 0.35f);
}

void InfoPanelUI::EffectiveSiverFish(float newStartScale) {
    Pulse(silverFishText, dcInstance->silverFish, newStartScale);
}

void InfoPanelUI::EffectiveGoldFish(float newStartScale) {
    Pulse(goldFishText, dcInstance->goldFish, newStartScale);
}

void InfoPanelUI::ExchangeFish() {
    float startScale = 1.3f;
    // Exactly 30 silver fish are enough: they are taken, 1 gold fish is added and both texts pulse
    // from 1.8. With 29 nothing is exchanged, another sound plays and the texts still pulse, from
    // 1.3.
    if (dcInstance->silverFish >= kSilverPerGold) {
        gcInstance->PlayBuySound();
        dcInstance->SubSilverFish(kSilverPerGold);
        dcInstance->AddGoldFish(1);
        startScale = 1.8f;
    } else {
        gcInstance->PlayXBigSound();
    }
    EffectiveSiverFish(startScale);
    EffectiveGoldFish(startScale);
}

}  // namespace ww
