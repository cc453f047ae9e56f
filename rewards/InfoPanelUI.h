#pragma once

#include <string>
#include <vector>

#include "platform/Sprite.h"
#include "ui/PanelUI.h"

namespace ww {

class Label;
class Picture;

// The fish panel: both fish counts, the exchange of 30 silver fish for 1 gold fish, and the
// timed free-fish button. A count that changes pulses: it jumps to a larger scale and shrinks
// back to 1.
class InfoPanelUI : public PanelUI {
  public:
    static constexpr int kSilverPerGold = 30;

    std::vector<Sprite> adsSprite;  // two icons; entry 1 is shown
    Picture* adsIcon = nullptr;
    Label* titleText = nullptr;
    Label* goldFishText = nullptr;
    Label* silverFishText = nullptr;
    // The panel's own buttons' captions, looked up in the player's language at every showing.
    struct Caption {
        Label* label = nullptr;
        std::string key;
    };
    std::vector<Caption> captions;

    void UpdateUI();
    void UpdateFishUI();
    void EffectiveSiverFish(float newStartScale);
    void EffectiveGoldFish(float newStartScale);
    void ExchangeFish();

  protected:
    void SetUp() override;
    void Refresh() override { UpdateUI(); }

  private:
    void Pulse(Label* text, int count, float startScale);
};

}  // namespace ww
