/*
 * Runs a listening game: a word is spoken and its picture has to be found among the buttons within
 * five seconds. GameStart rebuilds the items, deals the first board and picks its answer;
 * StartQuiz leads in through the studio, SpeakQuiz shows the pictures and starts the clock, and
 * NextQuize deals again or goes to EndGame. Dealing draws on ticketedBoxList, a shuffled deck of
 * item indexes that lasts from game to game. Start has to run first, as other methods use
 * gcInstance and dcInstance without a check.
 */
#include "minigame/MiniGameController.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/NameManager.h"
#include "data/DataController.h"
#include "minigame/MiniGameSlot.h"
#include "minigame/StudioController.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "quiz/TimeLimitBar.h"
#include "ui/PanelUI.h"
#include "ui/UIManager.h"

namespace ww {

void MiniGameController::Start() {
    gcInstance = GameController::instance;
    dcInstance = DataController::GetInstance();
    // Every picture button is shown at launch, so this finds all four in scene order.
    if (parantTransform) miniGameSlots = parantTransform->FindAllInChildren<MiniGameSlot>(false);
    Listen(gcInstance->onOpenMiniGame, [this] { SetInitSubPanel(); });
}

// Runs whenever onOpenMiniGame fires; the title is set at each opening, so it follows a language
// changed since the last one.
void MiniGameController::SetInitSubPanel() {
    if (minigameStartBoard) minigameStartBoard->SetActive(true);
    if (minigameEndBoard) minigameEndBoard->SetActive(false);
    if (minigameStartTitle) {
        minigameStartTitle->text = gcInstance->lang == 1
                                       ? "Listen to the sound and guess the picture."
                                       : gcInstance->nameManager->FindNameData("Mini");
        minigameStartTitle->language = gcInstance->lang;
    }
}

void MiniGameController::GameStart() {
    if (uIManager) uIManager->CloseLobbyPanel();
    if (minigameStartBoard) minigameStartBoard->SetActive(false);
    if (minigameEndBoard) minigameEndBoard->SetActive(false);
    StopTimer();  // a game started again from the end board begins afresh
    if (lifePanelController) lifePanelController->ThreeFix();
    // Deals the first question too, so the size check below sees a finished board.
    MakeMiniStageDatas();
    answerCount = 0;
    oCount = 0;
    life = kLives;
    if (selectedMiniStageDatas.size() < miniGameSlots.size() || miniGameSlots.empty()) {
        // Content the checker never saw: too few different words for one question.
        log::Once("the listening game has too few different words to deal a question");
        if (minigameEndBoard) minigameEndBoard->SetActive(true);
        return;
    }
    // The answer is chosen before the slots are filled, because each slot is handed answerString
    // along with its own word.
    SetAnswer();
    InitSlot();
    StartRoutine(StartQuiz());
}

// ---- items and dealing ----------------------------------------------------------------------

void MiniGameController::MakeMiniStageDatas() {
    miniStageDatas.clear();
    const std::vector<std::string> words = SplitKeepingEmpty(miniBaseData.data, ',');
    const size_t count = miniBaseData.sprites.size();
    for (size_t i = 0; i < count; ++i) {
        // The sprite count alone sets how many items there are: a missing word becomes empty and a
        // missing clip null. An item's index equals its place in miniStageDatas, which the tickets
        // rely on.
        miniStageDatas.emplace_back(
            static_cast<int>(i), i < words.size() ? words[i] : "", miniBaseData.sprites[i],
            i < miniBaseData.audioClips.size() ? miniBaseData.audioClips[i] : nullptr);
    }
    // Tickets of a set that changed since the last game would name items that are gone.
    std::erase_if(ticketedBoxList,
                  [count](int t) { return t < 0 || t >= static_cast<int>(count); });
    dealtThisGame_.assign(count, false);
    // A full shuffled set goes behind the tickets left from the last game, so items still waiting
    // from then are tried first.
    MakeTicketNumber();
    MakeSelectedMiniStageDatas();
}

// Draws without putting back, so each index passed in is added once: from 0, 1, 2, draws at 1, 1
// and 0 append 1, 2, 0.
void MiniGameController::AppendShuffled(std::vector<int> indexes) {
    while (!indexes.empty()) {
        const int at = random::Range(0, static_cast<int>(indexes.size()));
        ticketedBoxList.push_back(indexes[static_cast<size_t>(at)]);
        indexes.erase(indexes.begin() + at);
    }
}

void MiniGameController::MakeTicketNumber() {
    std::vector<int> all(miniStageDatas.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    AppendShuffled(std::move(all));
}

// Compares words, not indexes: two items may show different pictures of one word, and both on a
// board would give it two right buttons.
bool MiniGameController::HasDuplicateWord(const std::vector<MiniStageData>& list,
                                          const std::string& word) {
    return std::any_of(list.begin(), list.end(),
                       [&](const MiniStageData& item) { return item.word == word; });
}

// Tries the tickets from the front. If the board holds words A and B and the deck runs A, C, B,
// then C is taken and A and B stay for a later question. False means no ticket has a new word, an
// empty deck included.
bool MiniGameController::TakeFromDeck() {
    for (size_t i = 0; i < ticketedBoxList.size(); ++i) {
        const MiniStageData& item = miniStageDatas[static_cast<size_t>(ticketedBoxList[i])];
        if (HasDuplicateWord(selectedMiniStageDatas, item.word)) continue;
        selectedMiniStageDatas.push_back(item);
        dealtThisGame_[static_cast<size_t>(item.index)] = true;
        ticketedBoxList.erase(ticketedBoxList.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

void MiniGameController::RefillDeck() {
    // First the items this game has not dealt yet (and that wait in no ticket), so a game
    // shows as many different pictures as it can; then every item again.
    std::vector<int> fresh;
    for (const MiniStageData& item : miniStageDatas) {
        const bool waiting = std::find(ticketedBoxList.begin(), ticketedBoxList.end(),
                                       item.index) != ticketedBoxList.end();
        if (!dealtThisGame_[static_cast<size_t>(item.index)] && !waiting) {
            fresh.push_back(item.index);
        }
    }
    if (!fresh.empty()) {
        AppendShuffled(std::move(fresh));
        return;
    }
    // Nothing is fresh, so a new round starts: the marks are cleared and every item gets another
    // ticket, even one that still has a ticket waiting.
    std::fill(dealtThisGame_.begin(), dealtThisGame_.end(), false);
    MakeTicketNumber();
}

bool MiniGameController::DealOne() {
    // The first ticket whose word is new to the question; a skipped ticket keeps its place.
    if (TakeFromDeck()) return true;
    RefillDeck();
    if (TakeFromDeck()) return true;
    // The first refill may have added only undealt items, and their words may all be on the board.
    // Those items now wait in the deck, so this refill finds nothing fresh and adds every item. If
    // the last try fails too, the board already holds every word there is.
    RefillDeck();
    return TakeFromDeck();
}

void MiniGameController::MakeSelectedMiniStageDatas() {
    selectedMiniStageDatas.clear();
    if (miniStageDatas.empty()) return;
    for (size_t k = 0; k < miniGameSlots.size(); ++k) {
        // Leaves a short board, which GameStart detects by its size.
        if (!DealOne()) return;
    }
}

void MiniGameController::MakeSelectedWord() {
    MakeSelectedMiniStageDatas();
}

// Returns a place on the board, not an item index. The places are shuffled and one of the first
// two is picked: with taken as 2, 0, 3, 1 the answer is at 2 or 0.
int MiniGameController::MakeRandomNumber() {
    std::vector<int> positions;
    for (size_t i = 0; i < selectedMiniStageDatas.size(); ++i) positions.push_back(int(i));
    std::vector<int> taken;
    while (!positions.empty()) {
        const int at = random::Range(0, static_cast<int>(positions.size()));
        taken.push_back(positions[static_cast<size_t>(at)]);
        positions.erase(positions.begin() + at);
    }
    if (taken.empty()) return 0;
    const int firstTwo = std::min<int>(2, static_cast<int>(taken.size()));
    const int pick = random::Range(0, firstTwo);
    // The word just asked is not asked again at once: its other picture may be on the board.
    const int position = taken[static_cast<size_t>(pick)];
    // answerString still holds the last question's word, as SetAnswer replaces it only afterwards.
    // Words on a board differ, so the other of the two places is sure to have another word: if
    // place 2 repeats it, place 0 is returned.
    if (firstTwo == 2 &&
        selectedMiniStageDatas[static_cast<size_t>(position)].word == answerString) {
        return taken[static_cast<size_t>(1 - pick)];
    }
    return position;
}

void MiniGameController::SetAnswer() {
    const int position = MakeRandomNumber();
    // An empty board makes MakeRandomNumber return 0, which this check turns away before it is
    // used as an index.
    if (position < 0 || position >= static_cast<int>(selectedMiniStageDatas.size())) return;
    const MiniStageData& answer = selectedMiniStageDatas[static_cast<size_t>(position)];
    answerString = answer.word;
    backupAudioClip = answer.audioClip;
}

// ---- buttons --------------------------------------------------------------------------------

void MiniGameController::InitSlot() {
    for (size_t k = 0; k < miniGameSlots.size() && k < selectedMiniStageDatas.size(); ++k) {
        const MiniStageData& item = selectedMiniStageDatas[k];
        miniGameSlots[k]->SetInitSlotWord(item.sprite, answerString, this, item.word);
    }
}

void MiniGameController::SetSlot() {
    for (size_t k = 0; k < miniGameSlots.size() && k < selectedMiniStageDatas.size(); ++k) {
        const MiniStageData& item = selectedMiniStageDatas[k];
        miniGameSlots[k]->SetSlotWord(item.sprite, answerString, item.word);
    }
}

void MiniGameController::ShowSlot() {
    for (MiniGameSlot* slot : miniGameSlots) slot->ShowSlotUI();
}

void MiniGameController::HideSlot() {
    for (MiniGameSlot* slot : miniGameSlots) slot->HideSlot();
}

void MiniGameController::SetSlotHighlight() {
    for (MiniGameSlot* slot : miniGameSlots) slot->HighLight();
}

void MiniGameController::SetSlotDeHighlight() {
    for (MiniGameSlot* slot : miniGameSlots) slot->DeHighLight();
}

void MiniGameController::DisableSlotButton() {
    for (MiniGameSlot* slot : miniGameSlots) slot->DisableButton();
}

// ---- one question ---------------------------------------------------------------------------

Routine MiniGameController::StartQuiz() {
    if (markerController) markerController->Hide();
    if (answerCount == 0) {
        gcInstance->PlayStartSound();
        // The opening press waits for two events, the pause below and the end of the studio's
        // idle, in either order. The flags are cleared before StartIdle so that an end reported
        // from then on counts.
        openingPaused_ = false;
        openingIdle_ = false;
        openingPressed_ = false;
        if (studioController) studioController->StartIdle();
        co_await Wait(1.5f);
        openingPaused_ = true;
        TryOpeningPress();
    } else if (studioController) {
        studioController->Button_Touch();
    }
}

void MiniGameController::OpeningIdleEnded() {
    openingIdle_ = true;
    TryOpeningPress();
}

void MiniGameController::TryOpeningPress() {
    // Whichever event comes first finds the other flag still false and returns here; the second
    // one presses. openingPressed_ keeps a repeated report from pressing again.
    if (openingPressed_ || !openingPaused_ || !openingIdle_) return;
    openingPressed_ = true;
    if (studioController) studioController->Button_Touch();
}

void MiniGameController::SpeakQuiz() {
    ShowSlot();
    // The clock starts even when sound effects are off or the word has no clip.
    StartRoutine(TimeLimitor());
    if (dcInstance->GetIsSFX() && backupAudioClip) gcInstance->PlaySfx(backupAudioClip, 0.8f);
}

Routine MiniGameController::TimeLimitor() {
    // Counted in whole ticks of 0.05 s, so a question lasts exactly 5 s at any frame rate.
    constexpr int kTicks = 100;
    int ticksLeft = kTicks;
    quizWaitTime = 5.0f;
    if (timeLimitBar) timeLimitBar->InitMaxTime();
    while (ticksLeft > 0) {
        co_await Wait(0.05f);
        --ticksLeft;
        // Worked out from the tick count rather than by taking off 0.05 each time, so rounding
        // errors do not add up: 40 ticks left give 2 s.
        quizWaitTime = static_cast<float>(ticksLeft) * 0.05f;
        // Two ticks share one step of the bar: 99 and 98 both give 49, and 1 and 0 both give 0.
        if (timeLimitBar) timeLimitBar->SetTime(ticksLeft / 2);
    }
    quizWaitTime = -0.05f;
    if (timeLimitBar) timeLimitBar->HideFillBar();
    // Comes before the life is taken, so that a late press cannot answer a question already lost.
    DisableSlotButton();
    gcInstance->PlayCatXSound();
    gcInstance->PlayXSound();
    if (studioController) studioController->X();
    if (markerController) markerController->TimeOver();
    SubtractLife();
    // Kept last, as this routine is itself among those being stopped.
    StopTimer();
}

void MiniGameController::StopTimer() {
    StopRoutines();
}

void MiniGameController::SubtractLife() {
    if (lifePanelController) {
        // The panel is told the count before the loss: at 3 it gets Three() and life then becomes
        // 2.
        switch (life) {
            case 3:
                lifePanelController->Three();
                break;
            case 2:
                lifePanelController->Two();
                break;
            case 1:
                lifePanelController->One();
                break;
            default:
                lifePanelController->Zero();
                break;
        }
    }
    life = std::max(0, life - 1);
}

void MiniGameController::DelayQuiz() {
    StartRoutine(DelayNextQuiz());
}

Routine MiniGameController::DelayNextQuiz() {
    if (studioController) studioController->Idle();
    // The old pictures are hidden before NextQuize puts new ones on the buttons.
    HideSlot();
    NextQuize();
    co_await Wait(0.3f);
}

void MiniGameController::NextQuize() {
    // Counted before the checks, so the last question ends the game instead of dealing another,
    // and StartQuiz sees 0 only for the opening question.
    answerCount += 1;
    if (answerCount >= kQuestions || life <= 0) {
        if (markerController) markerController->Hide();
        EndGame();
        return;
    }
    // The order matters: the answer is picked from the new board, and the slots are then given
    // that answer.
    MakeSelectedWord();
    SetAnswer();
    SetSlot();
    StartRoutine(StartQuiz());
}

void MiniGameController::EndGame() {
    // The grade comes from oCount alone; lives left over add nothing.
    const int grade = DataController::GetResultToGradeForMinigame(oCount);
    if (minigameEndBoard) minigameEndBoard->SetActive(true);
    if (resultStartImg) {
        const auto& stars = dcInstance->starSprites;
        // The screen is shown, and mirrored in Persian: the stars light from the right there.
        PanelUI::ShowPicture(*resultStartImg, grade >= 1 && grade < static_cast<int>(stars.size())
                                                  ? stars[static_cast<size_t>(grade)]
                                                  : startBaseSprite);
    }
    if (answerCountText) {
        answerCountText->text = std::to_string(oCount) + " / " + std::to_string(kQuestions);
    }
    // The silver fish are added right here, so EndGame must run once a game: a second call would
    // pay again.
    switch (grade) {
        case 3:
            gcInstance->PlayBridgeSound();
            if (studioController) studioController->Good5();
            dcInstance->AddSilverFish(15);
            break;
        case 2:
            gcInstance->PlayBridgeSound();
            if (studioController) studioController->Good3();
            dcInstance->AddSilverFish(9);
            break;
        case 1:
            gcInstance->PlayBridgeSound();
            if (studioController) studioController->Good1();
            dcInstance->AddSilverFish(3);
            break;
        default:
            gcInstance->PlayXBigSound();
            if (studioController) studioController->Bad();
            break;
    }
}

}  // namespace ww
