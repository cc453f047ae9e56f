#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"

namespace ww {

// One section of the catalogue: its name, its stages of four words and the progress counters.
// It lives on a child node of the catalogue builder, named after the section.
class StageData : public Component {
  public:
    struct WordData {
        std::string korWord;
        std::string phonics;
        std::string engWord;
        std::string jpnWord;
        std::string hindiWord;
        std::string persianWord;
        std::string taiwanWord;
        std::string germenWord;
        std::string spainWord;
        std::string franceWord;
        std::string portugalWord;
        const AudioClip* soundClip = nullptr;
    };

    struct Stage {
        int stageNumber = 0;
        int stageGrade = 0;
        int charStageGrade = 0;
        bool isRewarded = false;
        bool isCharRewarded = false;
        bool isLock = false;
        bool isCharLock = false;
        std::array<WordData, 4> words{};

        // By mode: 0 the word mode, anything else the letter mode.
        int Grade(int mode) const { return mode != 0 ? charStageGrade : stageGrade; }
        int& Grade(int mode) { return mode != 0 ? charStageGrade : stageGrade; }
        bool Rewarded(int mode) const { return mode != 0 ? isCharRewarded : isRewarded; }
        bool& Rewarded(int mode) { return mode != 0 ? isCharRewarded : isRewarded; }
        bool Locked(int mode) const { return mode != 0 ? isCharLock : isLock; }
        bool& Locked(int mode) { return mode != 0 ? isCharLock : isLock; }
    };

    std::string sectionName;
    int boardID = 0;
    int openID = 0;
    int openCharID = 0;
    int colorID = 0;
    // Stages are never added after the catalogue is built, so pointers to them stay valid.
    std::vector<Stage> stages;

    int OpenCount(int mode) const { return mode != 0 ? openCharID : openID; }
    int& OpenCount(int mode) { return mode != 0 ? openCharID : openID; }
};

using WordData = StageData::WordData;
using Stage = StageData::Stage;

}  // namespace ww
