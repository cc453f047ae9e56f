/*
 * Runs a stage as a chain of questions, in a word mode or a letter mode. Each question goes from
 * Opening to Answering, Judged and Pausing, and phase_ turns away board events and judgements that
 * come out of turn. The board's opening event starts the clock and the buttons, an answer or the
 * clock takes the judgement, and the closing event leads through a pause to NextQuize. The clock
 * and the delays are routines that StopTimer ends together, so a step that starts a new one must
 * come after it.
 */
#include "quiz/InGameController.h"

#include <algorithm>

#include "core/GameController.h"
#include "data/DataController.h"
#include "data/LetterTwins.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Utf8.h"
#include "platform/Widgets.h"
#include "quiz/BoardController.h"
#include "quiz/CharGameSlot.h"
#include "quiz/InGameSlot.h"
#include "quiz/PawletController.h"
#include "quiz/TimeLimitBar.h"

namespace ww {

namespace {
constexpr int kQuestions = 8;
// One past the last word index 0..3, so the first draw of a stage rules no word out.
constexpr int kNoPrevious = 4;
constexpr float kFullTime = 5.0f;
// The clock counts down in these steps, both measured in seconds.
constexpr float kTick = 0.05f;
}  // namespace

InGameController::InGameController() {
    mixedWord.reserve(4);
    mixedChar.reserve(kLetterButtons);
}

void InGameController::Start() {
    if (parantTransform) ingameSlots = parantTransform->FindAllInChildren<InGameSlot>(true);
    if (charParantTransform)
        charGameSlots = charParantTransform->FindAllInChildren<CharGameSlot>(true);
    dcInstance = DataController::GetInstance();
    gcInstance = GameController::instance;
    // A scene without a hub (the catalogue alone) only keeps the distractor letters here.
    if (gcInstance) Listen(gcInstance->onStartGame, [this] { StartGame(); });
}

// ---- The flow ------------------------------------------------------------------------------

void InGameController::StartGame() {
    // A stage started again from its middle begins afresh: nothing of the old one goes on.
    StopTimer();
    phase_ = Phase::Idle;
    const int mode = dcInstance->modIndex;
    if (skyPanelImg && mode >= 0 && mode < static_cast<int>(skyPanelSprites.size()))
        skyPanelImg->sprite = skyPanelSprites[static_cast<size_t>(mode)];
    SetBG();

    backupPreviousCount = kNoPrevious;
    InitAnswerSprite();
    dcInstance->resultCount = 0;
    answerIndex = 0;
    answerCount = 0;
    examCount = kQuestions;
    if (!dcInstance->currentStage) {
        log::Warn("the quiz started without a stage; nothing to play");
        return;
    }
    stage = *dcInstance->currentStage;
    correctSlots.clear();

    // playMode_ is the mode really played. ChooseLetterWords may set it back to 0, which is why it
    // is tested a second time below.
    playMode_ = mode != 0 ? 1 : 0;
    if (playMode_ == 1) ChooseLetterWords();
    if (playMode_ == 1) {
        EnableCharGameSlotPanel();
        // The board is bound before the answer is drawn, because DrawAnswer sets the word's
        // picture on the skeleton that this call fetches anew.
        boardController->BoardControllerInit();
        InitCharHighLight();
        MakeMixedChar();
        InitCharSlotUI();
    } else {
        EnableInGameSlotPanel();
        boardController->BoardControllerInit();
        InitHighLight();
        MakeMixedWord();
        InitDisplay();
    }
    // Must be set before the board opens, as ShowBoardComplete ignores the opening event in any
    // other phase.
    phase_ = Phase::Opening;
    StartRoutine(StartQuiz());
}

// Keeps one flag per word, at the same index as in stage.words, for DrawLetterAnswer to read. The
// check uses the distractor letters as well, so CreateDummyText has to come before the stage
// starts.
void InGameController::ChooseLetterWords() {
    spellable_.assign(stage.words.size(), false);
    bool any = false;
    for (size_t i = 0; i < stage.words.size(); ++i) {
        spellable_[i] = IsPlayableInLetterMode(utf8::Characters(stage.words[i].korWord), dummys);
        if (!spellable_[i]) {
            log::Once("letter quiz: \"" + stage.words[i].korWord +
                      "\" cannot be spelled on twelve buttons; it is never the answer there");
        }
        any = any || spellable_[i];
    }
    if (!any) {
        log::Warn(
            "letter quiz: no word of this stage can be spelled on twelve buttons; the "
            "stage is played in the word mode");
        playMode_ = 0;
    }
}

void InGameController::InitDisplay() {
    InitSlotUI();
    SetAnswer();
}

void InGameController::SetBG() {
    const auto& backgrounds = dcInstance->backgroundSprites;
    const int mode = dcInstance->modIndex;
    // A mode without a background of its own leaves the picture as it is.
    if (backgroundImg && mode >= 0 && mode < static_cast<int>(backgrounds.size()))
        backgroundImg->sprite = backgrounds[static_cast<size_t>(mode)];
}

void InGameController::EnableInGameSlotPanel() {
    if (ingameSlotPanel) ingameSlotPanel->SetActive(true);
    if (charGameSlotPanel) charGameSlotPanel->SetActive(false);
}

void InGameController::EnableCharGameSlotPanel() {
    if (charGameSlotPanel) charGameSlotPanel->SetActive(true);
    if (ingameSlotPanel) ingameSlotPanel->SetActive(false);
}

void InGameController::InitAnswerSprite() {
    for (Picture* mark : answerImages) {
        if (mark) mark->sprite = defaultAnswerSprite;
    }
}

Routine InGameController::StartQuiz() {
    // Only the first question finds the count still full and waits here. The later ones have had
    // their pause in DelayNextQuiz.
    if (examCount == kQuestions) {
        co_await Wait(waitTime);
        pawletController->DoTyping();
        co_await Wait(waitTime);
    }
    phase_ = Phase::Opening;
    boardController->ShowBoard();
}

void InGameController::ShowBoardComplete() {
    // An opening event outside this phase, such as one arriving after LeaveStage, would otherwise
    // start a clock and wake the buttons.
    if (phase_ != Phase::Opening) return;
    phase_ = Phase::Answering;
    if (playMode_ == 1)
        ShowCharSlotUI();
    else
        ShowSlotUI();
    StartRoutine(TimeLimitor());
    if (dcInstance->GetIsSFX() && backupAudioClip) gcInstance->PlaySfx(backupAudioClip, 0.9f);
}

// Counts quizWaitTime down in the shared field rather than in a local, so that AddLimitTime can
// lengthen a countdown already running.
Routine InGameController::TimeLimitor() {
    quizWaitTime = kFullTime;
    timeLimitBar->InitMaxTime();
    while (quizWaitTime >= 0.0f) {
        co_await Wait(kTick);
        quizWaitTime -= kTick;
        // The bar is given whole tenths of a second, cut off rather than rounded: 4.95 seconds
        // become 49.
        timeLimitBar->SetTime(static_cast<int>(quizWaitTime * 10.0f));
    }
    // An answer may have taken the judgement first; then the clock ends without a reaction or a
    // mark.
    if (!TakeJudgement()) co_return;
    timeLimitBar->HideFillBar();
    if (playMode_ == 1)
        DisableCharSlotButton();
    else
        DisableSlotButton();
    boardController->TimeOver();
    if (playMode_ == 1) {
        // The letter the player was looking for lights up: the next one expected.
        const std::string expected = GetAnswerChar();
        for (CharGameSlot* slot : charGameSlots) {
            // A letter that occurs twice in the answer has two buttons. The one already pressed is
            // skipped, and the loop stops after lighting one.
            if (!slot->isPressed && slot->backupAnswerChar == expected) {
                slot->Highlight();
                break;
            }
        }
    } else {
        SetSlotHighlight();
    }
    pawletController->DoWrongReaction();
    gcInstance->PlayCatXSound();
    gcInstance->PlayXSound();
    MarkAnswerSprite(false);
    // Kept as the last step, because it is called from inside one of the routines it is there to
    // stop.
    StopTimer();
}

// The single gate between an answer and the clock: the first to ask while the question is open
// gets true and may react, and a later one gets false. So a question is judged once.
bool InGameController::TakeJudgement() {
    if (phase_ != Phase::Answering) return false;
    phase_ = Phase::Judged;
    return true;
}

void InGameController::AddLimitTime() {
    if (quizWaitTime > 3.0f)
        quizWaitTime = kFullTime;
    else
        quizWaitTime += 2.0f;
}

void InGameController::AddAnswerCount() {
    ++answerCount;
}

// Marks the current question, so it must run before NextQuize moves answerIndex on. A question
// without a mark of its own is passed over.
void InGameController::MarkAnswerSprite(bool isCorrect) {
    if (answerIndex < 0 || answerIndex >= static_cast<int>(answerImages.size())) return;
    if (Picture* mark = answerImages[static_cast<size_t>(answerIndex)])
        mark->sprite = isCorrect ? correctSprite : wrongSprite;
}

// Ends every routine of this component, not just the clock: a pending DelayContinueQuiz or
// DelayNextQuiz goes with it.
void InGameController::StopTimer() {
    StopRoutines();
}

void InGameController::ContinueComplete() {
    StartRoutine(DelayContinueQuiz());
}

// Gives the right letter a moment before the buttons return. ShowCharSlotUI leaves disabled those
// already pressed.
Routine InGameController::DelayContinueQuiz() {
    if (examCount <= 1) pawletController->DoIdle();
    co_await Wait(0.3f);
    ShowCharSlotUI();
}

void InGameController::EndComplete() {
    // Moving on to Pausing makes a repeated closing event harmless: it cannot start a second pause
    // and skip a question.
    if (phase_ != Phase::Judged) return;
    phase_ = Phase::Pausing;
    StartRoutine(DelayNextQuiz());
}

Routine InGameController::DelayNextQuiz() {
    // The count still includes the question just closed, so 1 means that it was the last.
    if (examCount <= 1)
        pawletController->DoIdle();
    else
        pawletController->DoTyping();
    co_await Wait(playMode_ == 1 ? 0.3f : 0.5f);
    if (playMode_ == 1)
        HideCharSlotText();
    else
        HideSlotText();
    NextQuize();
}

// Both counters move together: after the first question examCount goes from 8 to 7 and answerIndex
// from 0 to 1. The stage ends when examCount reaches 0.
void InGameController::NextQuize() {
    --examCount;
    ++answerIndex;
    if (examCount != 0) {
        if (playMode_ == 1) {
            // The letters are mixed before the slots are filled, since SetCharSlotUI copies them
            // out of mixedChar.
            MakeMixedChar();
            SetCharSlotUI();
        } else {
            MakeMixedWord();
            SetAnswer();
            SetSlotUI();
        }
        phase_ = Phase::Opening;
        StartRoutine(StartQuiz());
        return;
    }
    phase_ = Phase::Idle;
    // The result is stored before the grade is set and the stage is ended.
    dcInstance->resultCount = answerCount;
    dcInstance->SetStageGrade();
    if (gcInstance->IsAdsCountMax() && dcInstance->didReview == 0)
        gcInstance->reviewIconFlag = true;
    gcInstance->EndStage();
}

// The routines are stopped before the buttons are disabled, or a pending delay could enable them
// again. The Idle phase then turns away any board event still to come.
void InGameController::LeaveStage() {
    StopTimer();
    phase_ = Phase::Idle;
    DisableSlotButton();
    DisableCharSlotButton();
}

// ---- Word mode -----------------------------------------------------------------------------

void InGameController::MakeMixedWord() {
    // Shuffles by drawing without putting back: from {0, 1, 2, 3} a pick of 2 takes word 2 and
    // leaves {0, 1, 3}. The stage must hold at least four words.
    std::vector<int> candidates = {0, 1, 2, 3};
    mixedWord.clear();
    while (!candidates.empty()) {
        const int pick = random::Range(0, static_cast<int>(candidates.size()));
        const int position = candidates[static_cast<size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        mixedWord.push_back(stage.words[static_cast<size_t>(position)]);
    }
}

// Leaves out the previous answer so that no word is asked twice running: 2 leaves {0, 1, 3} to
// draw from, while kNoPrevious leaves all four.
int InGameController::MakeRandomNumber(int newBackupPreviousCount) {
    std::vector<int> candidates;
    for (int i = 0; i < 4; ++i) {
        if (i != newBackupPreviousCount) candidates.push_back(i);
    }
    return candidates[static_cast<size_t>(random::Range(0, static_cast<int>(candidates.size())))];
}

// Chooses the answer for both modes and hands it round: the word to the data controller, its
// picture to the board, and its sound to ShowBoardComplete, which plays it once the board is open.
void InGameController::DrawAnswer() {
    const int index = playMode_ == 1 ? DrawLetterAnswer() : MakeRandomNumber(backupPreviousCount);
    backupPreviousCount = index;
    const WordData& word = stage.words[static_cast<size_t>(index)];
    dcInstance->currentAnswerString = word.korWord;
    boardController->SetImage(word.korWord);
    backupAudioClip = word.soundClip;
}

int InGameController::DrawLetterAnswer() {
    // When every word can be spelled, the plain draw gives the same choice.
    if (std::all_of(spellable_.begin(), spellable_.end(), [](bool b) { return b; }))
        return MakeRandomNumber(backupPreviousCount);
    std::vector<int> candidates;
    for (int i = 0; i < 4; ++i) {
        // With words 0 and 2 spellable the answers alternate: after 0 only 2 is left, and after 2
        // only 0.
        if (spellable_[static_cast<size_t>(i)] && i != backupPreviousCount) candidates.push_back(i);
    }
    // With one spellable word only, it is the answer every time.
    if (candidates.empty()) return backupPreviousCount;
    return candidates[static_cast<size_t>(random::Range(0, static_cast<int>(candidates.size())))];
}

void InGameController::SetAnswer() {
    DrawAnswer();
}

void InGameController::InitSlotUI() {
    for (size_t i = 0; i < ingameSlots.size() && i < mixedWord.size(); ++i)
        ingameSlots[i]->SetInitSlotWord(gcInstance->GetUserWord(mixedWord[i]), mixedWord[i].korWord,
                                        this);
}

void InGameController::SetSlotUI() {
    for (size_t i = 0; i < ingameSlots.size() && i < mixedWord.size(); ++i)
        ingameSlots[i]->SetSlotWord(gcInstance->GetUserWord(mixedWord[i]), mixedWord[i].korWord);
}

void InGameController::ShowSlotUI() {
    for (InGameSlot* slot : ingameSlots) {
        slot->ShowText();
        slot->EnableButton();
    }
}

void InGameController::HideSlotUI() {
    for (InGameSlot* slot : ingameSlots) {
        slot->HideText();
        slot->DisableButton();
    }
}

void InGameController::DisableSlotButton() {
    for (InGameSlot* slot : ingameSlots) slot->DisableButton();
}

void InGameController::HideSlotText() {
    for (InGameSlot* slot : ingameSlots) slot->HideText();
}

void InGameController::SetSlotHighlight() {
    for (InGameSlot* slot : ingameSlots) slot->SetHighlight();
}

void InGameController::InitHighLight() {
    for (InGameSlot* slot : ingameSlots) {
        slot->inGameController = this;
        slot->InitHighLight(nonHighlightColor, nonHighLightSprite);
    }
}

// ---- Letter mode ---------------------------------------------------------------------------

void InGameController::CreateDummyText(const std::vector<std::string>& newDummy) {
    // Replaces the old list. Each piece is cut to its first character, so "abc" gives "a", and
    // empty pieces are dropped.
    dummys.clear();
    for (const std::string& piece : newDummy) {
        if (piece.empty()) continue;
        // A piece that does not start with a whole character would show as a broken letter.
        const utf8::Step first = utf8::DecodeAt(piece, 0);
        if (first.valid) dummys.push_back(piece.substr(0, first.length));
    }
}

// Sets up a letter question in a fixed order: the answer is drawn, split into characters, filled
// up with distractors and then shuffled. The index goes back to the first letter, as the presses
// are checked in the order of the word.
void InGameController::MakeMixedChar() {
    answerCharIndex = 0;
    DrawAnswer();
    answerCharacters = utf8::Characters(dcInstance->currentAnswerString);
    const std::vector<std::string> letters = GetDummyChar(answerCharacters);
    std::vector<int> positions;
    for (int i = 0; i < static_cast<int>(letters.size()); ++i) positions.push_back(i);
    mixedChar.clear();
    while (!positions.empty()) {
        const int pick = random::Range(0, static_cast<int>(positions.size()));
        mixedChar.push_back(letters[static_cast<size_t>(positions[static_cast<size_t>(pick)])]);
        positions.erase(positions.begin() + pick);
    }
}

// Returns the answer's letters first and the distractors after them; the order on the buttons
// comes from the shuffle in MakeMixedChar.
std::vector<std::string> InGameController::GetDummyChar(std::vector<std::string> answerChars) {
    const size_t n = answerChars.size();
    // Neither the answer's letters nor letters that sound like them: a player who heard the
    // word right must not lose to a twin.
    std::vector<std::string> pool = DistractorPool(dummys, answerChars);
    // Besides leaving a long answer whole, this keeps the unsigned subtraction below from wrapping
    // round.
    if (n >= kLetterButtons) return answerChars;
    // Fills the remaining buttons as far as the pool goes: with 3 letters, twelve buttons and a
    // pool of 5, there are 8 letters in all.
    for (size_t k = 0; k < kLetterButtons - n && !pool.empty(); ++k) {
        const int pick = random::Range(0, static_cast<int>(pool.size()));
        answerChars.push_back(pool[static_cast<size_t>(pick)]);
        // Removing the entry keeps it from being drawn twice.
        pool.erase(pool.begin() + pick);
    }
    return answerChars;
}

// Slots beyond the mixed letters get an empty text, so no letter of an earlier question stays on
// them.
void InGameController::InitCharSlotUI() {
    for (size_t i = 0; i < charGameSlots.size(); ++i)
        charGameSlots[i]->SetInitSlotChar(i < mixedChar.size() ? mixedChar[i] : std::string(),
                                          this);
}

void InGameController::SetCharSlotUI() {
    for (size_t i = 0; i < charGameSlots.size(); ++i)
        charGameSlots[i]->SetSlotChar(i < mixedChar.size() ? mixedChar[i] : std::string());
}

void InGameController::ShowCharSlotUI() {
    for (CharGameSlot* slot : charGameSlots) {
        slot->ShowText();
        slot->EnableButton();
    }
}

void InGameController::HideCharSlotUI() {
    for (CharGameSlot* slot : charGameSlots) {
        slot->HideText();
        slot->DisableButton();
    }
}

void InGameController::DisableCharSlotButton() {
    for (CharGameSlot* slot : charGameSlots) slot->DisableButton();
}

void InGameController::HideCharSlotText() {
    for (CharGameSlot* slot : charGameSlots) slot->HideText();
}

void InGameController::SetCharSlotHighlight() {
    for (CharGameSlot* slot : charGameSlots) slot->SetHighlight();
}

// Gives each slot its controller as well as the plain look, since the slot reads its colours and
// sprites from there.
void InGameController::InitCharHighLight() {
    for (CharGameSlot* slot : charGameSlots) {
        slot->inGameController = this;
        slot->InitHighLight(nonHighlightColor, charNonHighLightSprite);
    }
}

// The letter expected next. Once the last one has been found the index equals the length, and the
// result is empty.
std::string InGameController::GetAnswerChar() const {
    if (answerCharIndex < 0 || answerCharIndex >= static_cast<int>(answerCharacters.size()))
        return {};
    return answerCharacters[static_cast<size_t>(answerCharIndex)];
}

// The letter found last, one behind the index: with three letters, index 2 gives the second and
// index 3 the third. Before any press it is the first letter, and an index beyond the end is held
// at the last.
std::string InGameController::GetAnswerCharForHighlight() const {
    if (answerCharacters.empty()) return {};
    if (answerCharIndex == 0) return answerCharacters.front();
    const size_t i = std::min(static_cast<size_t>(answerCharIndex), answerCharacters.size()) - 1;
    return answerCharacters[i];
}

// Asks about the letter expected now, so it must be called before AddAnswerCharIndex: of three
// letters, index 2 is the last.
bool InGameController::IsLastChar() const {
    return answerCharIndex + 1 == static_cast<int>(answerCharacters.size());
}

void InGameController::AddAnswerCharIndex() {
    ++answerCharIndex;
}

void InGameController::AddCorrectButtons(CharGameSlot* cgSlot) {
    correctSlots.push_back(cgSlot);
}

// Pops all the letters of the finished word together, then empties the list so that they do not
// pop again with the next word.
void InGameController::AnimationButtons() {
    for (CharGameSlot* slot : correctSlots) slot->AnimationTrigger();
    correctSlots.clear();
}

}  // namespace ww
