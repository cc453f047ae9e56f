/*
 * Turns the authored section records into StageData children with stages, words and clips, then
 * has the saved progress laid over them. Start depends on this order: LoadAllStageDatas walks the
 * sections and their stages, so they have to exist before it runs. The syllables for the quiz come
 * last and need neither step.
 */
#include "data/DataBringer.h"

#include "data/DataController.h"
#include "data/SectionText.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "quiz/InGameController.h"

namespace ww {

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
        child.AddComponent<StageData>();
    }
    // The loop below pairs sections and assets by index, so this search has to return the children
    // in the order they were added.
    stageData = node().FindAllInChildren<StageData>(true);
    // ...then their stages and words.
    for (size_t i = 0; i < stageData.size() && i < stageBaseData.size(); ++i) {
        StageData& section = *stageData[i];
        const StageBaseData& asset = stageBaseData[i];
        section.sectionName = asset.dataName;
        section.boardID = static_cast<int>(i);
        // Colours repeat after nine sections: boardID 10 gets colorID 1.
        section.colorID = static_cast<int>(i % 9);
        std::vector<size_t> shortLines;
        section.stages = section_text::ReadStages(asset.data, &shortLines);
        for (const size_t j : shortLines) {
            log::Once("section " + asset.dataName + " line " + std::to_string(j + 1) +
                      " has fewer than eleven fields");
        }
        for (Stage& stage : section.stages) {
            for (size_t k = 0; k < stage.words.size(); ++k) {
                // Clips are numbered by line through the whole section. With four words a stage,
                // word 1 of stage 2 takes clip 4 * 2 + 1 = 9.
                const size_t j =
                    section_text::kWordsPerStage * static_cast<size_t>(stage.stageNumber) + k;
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
