#pragma once

#include <string>

#include "platform/Component.h"

namespace ww {

class GameController;
class DataController;
class Picture;
class Label;
class Slider;

// One section's entry of the achievements: its name, a bar of the stars won and the share won.
class AchievementSlot : public Component {
  public:
    GameController* gcInstance = nullptr;
    DataController* dcInstance = nullptr;
    Picture* panelImg = nullptr;
    Label* sectionNameText = nullptr;
    Label* percentText = nullptr;
    Slider* slider = nullptr;

    void SetGC(GameController* gc, DataController* dc);
    void InitFromAchievement(const std::string& sectionName, int currentStar, int maxStar,
                             int newIndex);
    int SectionTextResize() const;
};

// The share of `currentStar` in `maxStar`, truncated: "33%", "100%"; "0%" with nothing to win.
std::string PercentText(int currentStar, int maxStar);

}  // namespace ww
