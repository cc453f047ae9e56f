#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace ww {

// Authored records read by the catalogue builder and the screens.

// One section: its name, its word lines and the pronunciation clip of each line.
class StageBaseData {
  public:
    std::string dataName;
    std::vector<const AudioClip*> audioClips;  // clip j belongs to line j; null: no clip
    std::string data;

    const std::string& DataName() const { return dataName; }
    const std::vector<const AudioClip*>& AudioClips() const { return audioClips; }
    const std::string& Data() const { return data; }
};

// The letter quiz's distractor syllables, separated by commas.
class DummyBaseData {
  public:
    std::string data;
    const std::string& Data() const { return data; }
};

// The mini game set: words separated by commas, with a picture and a clip per item.
class MiniBaseData {
  public:
    std::string data;
    std::vector<Sprite> sprites;
    std::vector<const AudioClip*> audioClips;
    const std::string& Data() const { return data; }
    const std::vector<Sprite>& Sprites() const { return sprites; }
    const std::vector<const AudioClip*>& AudioClips() const { return audioClips; }
};

class CatSkinData {
  public:
    std::string skinName;
    int skinPrice = 0;
    bool isUnlock = false;
    const std::string& SkinName() const { return skinName; }
    int SkinPrice() const { return skinPrice; }
    bool IsUnlock() const { return isUnlock; }
    void IsUnlock(bool value) { isUnlock = value; }
};

// Splits at every occurrence of `separator`, keeping empty pieces ("a,,b," gives 4 pieces).
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator);

}  // namespace ww
