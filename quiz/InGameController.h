#pragma once

#include <string>
#include <vector>

#include "data/StageData.h"
#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"

namespace ww {

class GameController;
class DataController;
class BoardController;
class PawletController;
class TimeLimitBar;
class InGameSlot;
class CharGameSlot;
class Node;
class Picture;

// One stage of the quiz: eight timed questions about the stage's four words, in the word mode
// (pick the meaning among four buttons) or the letter mode (spell the Korean form among twelve
// letter buttons). The board's opening and closing events move it on; after the eighth
// question it stores the grade and ends the stage.
class InGameController : public Component {
  public:
    DataController* dcInstance = nullptr;
    GameController* gcInstance = nullptr;
    std::vector<InGameSlot*> ingameSlots;
    std::vector<CharGameSlot*> charGameSlots;

    // Set by the scene.
    BoardController* boardController = nullptr;
    PawletController* pawletController = nullptr;
    TimeLimitBar* timeLimitBar = nullptr;
    Node* parantTransform = nullptr;
    Node* charParantTransform = nullptr;
    Node* ingameSlotPanel = nullptr;
    Node* charGameSlotPanel = nullptr;
    Picture* skyPanelImg = nullptr;
    std::vector<Sprite> skyPanelSprites;  // by mode
    Picture* backgroundImg = nullptr;
    std::vector<Picture*> answerImages;  // one mark per question
    Sprite defaultAnswerSprite;
    Sprite correctSprite;
    Sprite wrongSprite;
    Color highLightColor = Color::White();
    Color nonHighlightColor = Color::Black();
    Sprite highLightSprite;
    Sprite nonHighLightSprite;
    Sprite charHighLightSprite;
    Sprite charNonHighLightSprite;

    // The running stage.
    Stage stage;
    int examCount = 0;
    int answerIndex = 0;
    int answerCount = 0;
    float quizWaitTime = 0.0f;
    int backupPreviousCount = 4;
    const AudioClip* backupAudioClip = nullptr;
    const float waitTime = 1.0f;

    // Word mode.
    std::vector<WordData> mixedWord;
    // Letter mode.
    std::vector<std::string> dummys;  // one letter (a UTF-8 character) each
    std::vector<std::string> mixedChar;
    std::vector<std::string> answerCharacters;
    int answerCharIndex = 0;
    std::vector<CharGameSlot*> correctSlots;

    InGameController();
    void Start() override;

    // The flow.
    void StartGame();
    void InitDisplay();
    void SetBG();
    void EnableInGameSlotPanel();
    void EnableCharGameSlotPanel();
    void InitAnswerSprite();
    void ShowBoardComplete();
    void AddLimitTime();
    void AddAnswerCount();
    void MarkAnswerSprite(bool isCorrect);
    void StopTimer();
    void ContinueComplete();
    void EndComplete();
    void NextQuize();

    // Word mode.
    void MakeMixedWord();
    int MakeRandomNumber(int newBackupPreviousCount);
    void SetAnswer();
    void InitSlotUI();
    void SetSlotUI();
    void ShowSlotUI();
    void HideSlotUI();
    void DisableSlotButton();
    void HideSlotText();
    void SetSlotHighlight();
    void InitHighLight();

    // Letter mode.
    // Keeps the first character of every piece; an empty piece, or one that does not start
    // with valid UTF-8, gives nothing.
    void CreateDummyText(const std::vector<std::string>& newDummy);
    void MakeMixedChar();
    std::vector<std::string> GetDummyChar(std::vector<std::string> answerChars);
    void InitCharSlotUI();
    void SetCharSlotUI();
    void ShowCharSlotUI();
    void HideCharSlotUI();
    void DisableCharSlotButton();
    void HideCharSlotText();
    void SetCharSlotHighlight();
    void InitCharHighLight();
    std::string GetAnswerChar() const;
    std::string GetAnswerCharForHighlight() const;
    bool IsLastChar() const;
    void AddAnswerCharIndex();
    void AddCorrectButtons(CharGameSlot* cgSlot);
    void AnimationButtons();

    // A question takes one judgement: the first press that ends it or the time over. True
    // for the one that takes it; false once the question is judged or not yet open.
    bool TakeJudgement();
    // The buttons of the question are open to presses (the letter mode's right letters
    // that do not end the word keep it open).
    bool IsAnswering() const { return phase_ == Phase::Answering; }
    // Leaves the stage where it stands: no routine goes on, nothing is stored, the buttons
    // rest. The next StartGame begins afresh.
    void LeaveStage();
    // The mode this stage is played in: the player's, except that a letter-mode stage none of
    // whose words can be spelled on twelve buttons is played in the word mode.
    int PlayMode() const { return playMode_; }
    bool IsPlaying() const { return phase_ != Phase::Idle; }

  private:
    enum class Phase { Idle, Opening, Answering, Judged, Pausing };

    Routine StartQuiz();
    Routine TimeLimitor();
    Routine DelayContinueQuiz();
    Routine DelayNextQuiz();
    // Draws the next answer among the stage's words and prepares the board and the sound.
    void DrawAnswer();
    int DrawLetterAnswer();
    void ChooseLetterWords();
    Phase phase_ = Phase::Idle;
    int playMode_ = 0;
    // By word of the stage: whether it can be the answer of a letter-mode question.
    std::vector<bool> spellable_;
};

}  // namespace ww
