#pragma once

#include <string>
#include <vector>

#include "data/CatalogueAssets.h"
#include "data/StageData.h"
#include "platform/Component.h"

namespace ww {

class InGameController;

// Builds the word catalogue from the section records once at start-up: one StageData child
// per section, stages of four words, then has the records load the progress and hands the
// distractor syllables to the quiz.
class DataBringer : public Component {
  public:
    std::vector<StageBaseData> stageBaseData;
    DummyBaseData dummyBaseData;
    InGameController* inGameController = nullptr;
    std::vector<StageData*> stageData;

    void Start() override;
    void BuildCatalogue();
    void SetDummyData();
};

}  // namespace ww
