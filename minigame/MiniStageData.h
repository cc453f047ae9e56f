#pragma once

#include <string>

#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace ww {

// One item of the listening game: a word, its picture and its recording.
struct MiniStageData {
    MiniStageData(int newIndex, std::string newWord, Sprite newSprite,
                  const AudioClip* newAudioClip)
        : index(newIndex),
          word(std::move(newWord)),
          sprite(std::move(newSprite)),
          audioClip(newAudioClip) {}

    int index = 0;
    std::string word;
    Sprite sprite;
    const AudioClip* audioClip = nullptr;
};

}  // namespace ww
