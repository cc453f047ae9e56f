/*
 * Declares the one object, reached through GetInstance, that holds the player's counts and
 * settings beside the state of the stage being played. Getters written out here answer straight
 * from the fields in memory, while the Load methods are const and hand their value back without
 * touching those fields. The fields are public, so a direct assignment changes memory alone; a
 * value that must outlast the run has to go through its setter.
 */
#pragma once

#include <string>
#include <vector>

#include "data/StageData.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace ww {

// Only pointers to these types appear below, so their names are enough here; code that follows
// such a pointer must include the type's own header.
class GameController;
class LobbyCatController;
class UseFishPanelUI;
class Node;
struct FigureAsset;

// The player's records: every saved value in memory, written back in the call that changes
// it, plus the current section and stage of the run and the catalogue with its progress.
class DataController : public Component {
  public:
    static DataController* GetInstance();
    // Forgets the remembered instance (a new scene in tests).
    static void ResetInstance();

    int StartPriority() const override { return start_priority::kRecords; }
    void Wake() override;
    void Start() override;

    // Saved values.
    int earnedFish = 0;
    int silverFish = 0;
    int goldFish = 0;
    // The starting 0 is none of the numbers LanguageNumberForCode gives, which run from 1 to 9.
    int language = 0;
    int skinNumber = 0;
    int isBGM = 0;
    int isSFX = 0;
    double dailyRewardDateSecond = 0.0;
    double dailyRewardDateDays = 0.0;
    int didReview = 0;
    int modIndex = 0;
    int didPromo = 0;
    int didGetPromoReward = 0;
    int isPhonix = 0;

    // Values of the run.
    GameController* gcInstance = nullptr;
    std::string currentSectionName;
    StageData* currentStageData = nullptr;
    Stage* currentStage = nullptr;
    std::string currentAnswerString;
    Stage* ticketCheckTempStage = nullptr;
    int tempStageNumber = 0;
    int resultCount = 0;
    bool isActiveResult = false;
    // Plain pointers, like the other pointer fields: destroying this object or clearing the list
    // frees no StageData.
    std::vector<StageData*> stageDatas;

    // Set by the scene.
    Node* stageDataTransform = nullptr;
    std::vector<const FigureAsset*> boardSkeletonDataAsset;
    LobbyCatController* resultCat = nullptr;
    UseFishPanelUI* useFishPanelUI = nullptr;
    std::vector<Sprite> starSprites;             // 4, by grade
    std::vector<Sprite> slotSprites;             // 9, by colour, word mode
    std::vector<Sprite> achievementSlotSprites;  // 9, by colour, letter mode
    std::vector<Sprite> backgroundSprites;       // 2, by mode

    // Records.
    int GetEarnedFish() const { return earnedFish; }
    void AddEarnedFish();
    int GetSilverFish() const { return silverFish; }
    int GetGoldFish() const { return goldFish; }
    void SetSilverFish(int newFish);
    void SetGoldFish(int newFish);
    void AddSilverFish(int newFish);
    void AddGoldFish(int newFish);
    void SubSilverFish(int newFish);
    void SubGoldFish(int newFish);
    int GetModIndex() const { return modIndex; }
    void ToggleModIndex();
    int GetPhonixMode() const { return isPhonix; }
    void TogglePhonixMode();
    int GetLanguage() const { return language; }
    void SetLanguage(int newLanguage);
    int GetSkinNumber() const { return skinNumber; }
    void SetSkinNumber(int newNumber);
    int GetDidReview() const { return didReview; }
    void SetDidReview();
    int GetDidPromo() const { return didPromo; }
    void SetDidPromo();
    int GetDidGetPromoReward() const { return didGetPromoReward; }
    void SetDidGetPromoReward();
    double GetDailyRewardDateSecond() const { return dailyRewardDateSecond; }
    void SetDailyRewardDateSecond(double newDouble);
    double GetDailyRewardDateDays() const { return dailyRewardDateDays; }
    void SetDailyRewardDateDays(double newDouble);
    double LoadDailyRewardDateSecond(const std::string& nameKey) const;
    double LoadDailyRewardDateDays(const std::string& nameKey) const;
    // Every nonzero value counts as on, so a stored 2 reads the same as 1.
    bool GetIsBGM() const { return isBGM != 0; }
    bool GetIsSFX() const { return isSFX != 0; }
    void SetIsBGM(bool boolset);
    void SetIsSFX(bool boolset);
    void SaveNumber(const std::string& nameKey, int newInt);
    int LoadNumber(const std::string& nameKey) const;
    int LoadOpenID(const std::string& nameKey) const;
    // Not an exact inverse of ConvertBoolToInt: 5 becomes true, and true goes back as 1.
    static bool ConvertIntToBool(int v) { return v != 0; }
    static int ConvertBoolToInt(bool v) { return v ? 1 : 0; }
    // Returns a reference to the field, so a caller that needs the old name after
    // SetCurrentSectionName must copy it first.
    const std::string& GetCurrentSectionName() const { return currentSectionName; }
    // Changes the name alone: currentStageData and currentStage still point where they did until
    // they are set too.
    void SetCurrentSectionName(const std::string& newSectionName) {
        currentSectionName = newSectionName;
    }

    // Stage progress.
    void LoadAllStageDatas();
    StageData* GetStageData(const std::string& newSectionName) const;
    std::vector<std::string> GetAllSectionName() const;
    // Being static, it has no resultCount of its own to read; the caller passes the count to
    // grade.
    static int GetResultToGrade(int newResultCount);
    static int GetResultToGradeForMinigame(int newResultCount);
    void SetStageGrade();
    void SetStageRewarded();
    bool Nextable() const;
    bool NextableWithOutLock() const;
    void SetNextStage();
    void SetTempStageNumber(int newNumber) { tempStageNumber = newNumber; }
    void UnlockStage();
    int CountStarForSection(const std::string& SectionName) const;
    int CountAllStarForSection(const std::string& SectionName) const;
    bool MaxStarForSectionByMod(const std::string& newSectionName) const;
    const FigureAsset* GetBoardDataAsset() const;

  private:
    void InitLanguage();
    static int LoadIntOr(const std::string& key, int fallback);
    // The wide parameter lets a sum arrive whole: 2,000,000,000 + 2,000,000,000 is past a 32-bit
    // int but fits a long long. One operand must be widened before adding, or the overflow happens
    // before this call.
    static int ClampFish(long long count);
};

// The language number for a device language code: "ja" 2, "hi" 3, "fa" 4, "zh" 5 (every
// Chinese variant), "de" 6, "es" 7, "fr" 8, "pt" 9, anything else 1.
int LanguageNumberForCode(const std::string& code);

}  // namespace ww
