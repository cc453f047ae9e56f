#include "data/DataBringer.h"

#include "data/DataController.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "quiz/InGameController.h"

namespace ww {

size_t FillWord(WordData& word, const std::string& line) {
    const std::vector<std::string> fields = SplitKeepingEmpty(line, ',');
    std::string* targets[] = {&word.korWord,    &word.phonics,     &word.engWord,
                              &word.jpnWord,    &word.hindiWord,   &word.persianWord,
                              &word.taiwanWord, &word.germenWord,  &word.spainWord,
                              &word.franceWord, &word.portugalWord};
    for (size_t f = 0; f < std::size(targets); ++f) {
        *targets[f] = f < fields.size() ? fields[f] : std::string();
    }
    return fields.size();
}

void DataBringer::Start() {
    BuildCatalogue();
    if (DataController* records = DataController::GetInstance()) records->LoadAllStageDatas();
    SetDummyData();
}

void DataBringer::BuildCatalogue() {
    // First the section records with empty stages, as children in asset order...
    for (const StageBaseData& asset : stageBaseData) {
        Node& child = node().AddChild(asset.dataName);
        child.position = node().position;
        StageData& section = child.AddComponent<StageData>();
        const size_t lines = SplitKeepingEmpty(asset.data, '\n').size();
        if (lines >= 4) section.stages.resize(lines / 4);
    }
    stageData = node().FindAllInChildren<StageData>(true);
    // ...then their words.
    for (size_t i = 0; i < stageData.size() && i < stageBaseData.size(); ++i) {
        StageData& section = *stageData[i];
        const StageBaseData& asset = stageBaseData[i];
        section.sectionName = asset.dataName;
        section.boardID = static_cast<int>(i);
        section.colorID = static_cast<int>(i % 9);
        const std::vector<std::string> lines = SplitKeepingEmpty(asset.data, '\n');
        for (size_t s = 0; s < section.stages.size(); ++s) {
            Stage& stage = section.stages[s];
            stage.stageNumber = static_cast<int>(s);
            for (size_t k = 0; k < 4; ++k) {
                const size_t j = 4 * s + k;
                if (FillWord(stage.words[k], lines[j]) < 11) {
                    log::Once("section " + asset.dataName + " line " + std::to_string(j + 1) +
                              " has fewer than eleven fields");
                }
                stage.words[k].soundClip =
                    j < asset.audioClips.size() ? asset.audioClips[j] : nullptr;
            }
        }
    }
}

void DataBringer::SetDummyData() {
    if (!inGameController) {
        log::Once("the catalogue has no quiz to hand the distractor letters to");
        return;
    }
    inGameController->CreateDummyText(SplitKeepingEmpty(dummyBaseData.data, ','));
}

}  // namespace ww
