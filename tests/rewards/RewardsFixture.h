#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "data/SaveSystem.h"
#include "platform/Figure.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

namespace ww::test {

inline const std::string kBridge = "Canvas/BridgePanel";
inline const std::string kTicket = "Canvas/TicketUsePanel";
inline const std::string kInfo = "Canvas/InfoPanel";

// A launched game in the lobby, and the steps the quiz takes at the end of a stage.
class RewardsTest : public ::testing::Test {
  protected:
    std::unique_ptr<Game> Enter(const std::string& languageCode = "en") {
        auto game = std::make_unique<Game>(folders, languageCode);
        game->Run(2.1f);
        EXPECT_TRUE(game->Tap("Canvas/StartPanel/EnterButton"));
        game->audio->ClearEntries();
        return game;
    }
    static UIManager& Nav(Game& game) { return *game.scene->FindComponent<UIManager>(true); }

    // Picks a stage the way the stage list does.
    static void Choose(Game& game, const std::string& section, int stage) {
        DataController& records = *game.records;
        records.SetCurrentSectionName(section);
        records.currentStageData = records.GetStageData(section);
        ASSERT_NE(records.currentStageData, nullptr) << section;
        records.currentStage = &records.currentStageData->stages.at(static_cast<size_t>(stage));
    }
    // What the quiz does after its eighth question: the count, the grade, the three-stage
    // counter and the end-stage event (which shows the results screen).
    static void FinishStage(Game& game, int rightAnswers) {
        game.records->resultCount = rightAnswers;
        game.records->SetStageGrade();
        game.hub->IsAdsCountMax();
        game.hub->EndStage();
        game.Run(0.1f);
    }
    static void Play(Game& game, const std::string& section, int stage, int rightAnswers) {
        Choose(game, section, stage);
        FinishStage(game, rightAnswers);
    }

    static bool PlayedOneOf(const Game& game, const std::string& prefix) {
        const auto clips = game.Played();
        return std::any_of(clips.begin(), clips.end(),
                           [&](const std::string& clip) { return clip.starts_with(prefix); });
    }
    static std::string SpriteName(const Game& game, const std::string& path) {
        return game.At(path).GetComponent<Picture>()->sprite.name;
    }
    static std::string Text(const Game& game, const std::string& path) {
        return game.At(path).GetComponent<Label>()->text;
    }
    static std::string Animation(const Game& game, const std::string& path) {
        return game.At(path).GetComponent<FigureDisplay>()->AnimationState().CurrentAnimationName();
    }
    static int Stored(const std::string& key) {
        const auto value = SaveSystem::LoadInt(key);
        return value ? value->x0fj3c2 : -1;
    }

    TempFolders folders;
};

}  // namespace ww::test
