#pragma once

#include <string>
#include <vector>

#include "data/CatalogueAssets.h"
#include "minigame/MiniStageData.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace ww {

class GameController;
class DataController;
class UIManager;
class Node;
class Label;
class Picture;
class MiniGameSlot;
class StudioController;
class MarkerController;
class LifePanelController;
class TimeLimitBar;

// The listening game: twenty recorded words, each to be matched with one of four pictures
// within five seconds, three lives, silver fish paid by grade.
class MiniGameController : public Component {
  public:
    static constexpr int kQuestions = 20;
    static constexpr int kLives = 3;

    GameController* gcInstance = nullptr;
    DataController* dcInstance = nullptr;
    Node* parantTransform = nullptr;
    StudioController* studioController = nullptr;
    MarkerController* markerController = nullptr;
    LifePanelController* lifePanelController = nullptr;
    std::vector<MiniGameSlot*> miniGameSlots;
    MiniBaseData miniBaseData;
    // Item indexes in dealing order; it lives as long as the controller, across games.
    std::vector<int> ticketedBoxList;
    std::vector<MiniStageData> miniStageDatas;
    std::vector<MiniStageData> selectedMiniStageDatas;
    TimeLimitBar* timeLimitBar = nullptr;
    float quizWaitTime = 0.0f;
    UIManager* uIManager = nullptr;
    std::string answerString;
    const AudioClip* backupAudioClip = nullptr;
    int answerCount = 0;
    int oCount = 0;
    int life = kLives;
    Sprite nomalFrame;
    Sprite highlightFrame;
    Node* minigameStartBoard = nullptr;
    Node* minigameEndBoard = nullptr;
    Label* minigameStartTitle = nullptr;
    Picture* resultStartImg = nullptr;
    Sprite startBaseSprite;
    Label* answerCountText = nullptr;

    void Start() override;

    void SetInitSubPanel();
    void GameStart();
    void SpeakQuiz();
    void NextQuize();
    void DelayQuiz();
    void StopTimer();
    void SubtractLife();
    void SetSlotHighlight();
    void SetSlotDeHighlight();
    void DisableSlotButton();
    // The studio cat is ready after its opening; the first press waits for this and for the
    // opening's pause, whichever comes later.
    void OpeningIdleEnded();

  private:
    void MakeMiniStageDatas();
    void MakeTicketNumber();
    void MakeSelectedMiniStageDatas();
    void MakeSelectedWord();
    static bool HasDuplicateWord(const std::vector<MiniStageData>& list, const std::string& word);
    int MakeRandomNumber();
    void SetAnswer();
    void InitSlot();
    void SetSlot();
    void ShowSlot();
    void HideSlot();
    Routine StartQuiz();
    Routine TimeLimitor();
    Routine DelayNextQuiz();
    void EndGame();

    // Deals one item under the dealing rule, refilling the deck when it cannot.
    bool DealOne();
    bool TakeFromDeck();
    void RefillDeck();
    void AppendShuffled(std::vector<int> indexes);
    void TryOpeningPress();

    std::vector<bool> dealtThisGame_;
    bool openingPaused_ = false;
    bool openingIdle_ = false;
    bool openingPressed_ = true;
};

}  // namespace ww
