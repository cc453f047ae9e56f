/*
 * Keeps the player's records in memory and saves each change as it is made, the two sound settings
 * through preferences and the rest through SaveSystem. Wake settles the language; Start reads the
 * counters and flags and passes the language to the hub. LoadAllStageDatas reads grades, opened
 * counts and rewards, and has to wait until the catalogue is built. The stage methods then work on
 * currentStage and currentStageData, with modIndex choosing which of a stage's two sets of grade,
 * lock and reward they use.
 */
#include "data/DataController.h"

#include <algorithm>
#include <limits>

#include "core/GameController.h"
#include "data/SaveSystem.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "rewards/UseFishPanelUI.h"
#include "ui/LobbyCatController.h"

namespace ww {
namespace {

// Filled by GetInstance and emptied only by ResetInstance. It does not own the component, so it
// has to be reset when the scene it came from goes away.
DataController* gInstance = nullptr;

constexpr const char* kDefaultDailySecond = "1638245324";
constexpr const char* kDefaultDailyDays = "18961";

// Missing text falls back silently, as on a first run; text that is there but cannot be read is
// worth a warning.
double ParseStoredDouble(const std::optional<std::string>& stored, const char* fallback,
                         const std::string& key) {
    double value = 0.0;
    if (stored && locale::ParseDouble(*stored, value)) return value;
    if (stored)
        log::Warn("the saved time under \"" + key + "\" is not a number; using the default");
    locale::ParseDouble(fallback, value);
    return value;
}

// Saved values come from a file anyone can edit: each is brought into its range where it is
// read, and every sum is taken in a wider type, so no file can overflow the arithmetic. Flags,
// the mode and the language are only compared, so any number is safe and keeps its meaning.
int Count(int stored) {
    return std::max(0, stored);
}
// The range GetResultToGrade returns. Keeping loaded grades inside it means a section's stars
// cannot exceed the total of CountAllStarForSection.
int Grade(int stored) {
    return std::clamp(stored, 0, 3);
}
int Saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}
// The sum is taken before narrowing, so an overflow is still visible: 2147483647 + 1 is 2147483648
// as a long long and comes back as 2147483647.
int SaturatingSum(int a, int b) {
    return Saturated(static_cast<long long>(a) + b);
}

}  // namespace

// The whole code has to match. "en", an unlisted language or a longer form such as "pt-BR" gives
// 1, English.
int LanguageNumberForCode(const std::string& code) {
    static const std::pair<const char*, int> table[] = {{"ja", 2}, {"hi", 3}, {"fa", 4}, {"zh", 5},
                                                        {"de", 6}, {"es", 7}, {"fr", 8}, {"pt", 9}};
    for (const auto& [prefix, number] : table) {
        if (code == prefix) return number;
    }
    return 1;
}

// Searches the scene on first use and adds a bare controller to its root if there is none, so null
// means that no scene is current.
DataController* DataController::GetInstance() {
    if (gInstance) return gInstance;
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    gInstance = scene->FindComponent<DataController>();
    if (!gInstance) {
        log::Warn("no records controller in the scene; making a bare one");
        gInstance = &scene->Root().AddChild("DataController").AddComponent<DataController>();
    }
    return gInstance;
}

void DataController::ResetInstance() {
    gInstance = nullptr;
}

// The fallback stands in only for a value that could not be loaded; a saved 0 is returned as 0.
int DataController::LoadIntOr(const std::string& key, int fallback) {
    const auto value = SaveSystem::LoadInt(key);
    return value ? value->x0fj3c2 : fallback;
}

void DataController::Wake() {
    InitLanguage();
}

// A saved 0 counts as no choice yet, the same as nothing saved. The device's language is then
// taken and saved, so later starts keep it even if the device changes.
void DataController::InitLanguage() {
    const auto stored = SaveSystem::LoadInt("Language");
    // Any other number is kept as saved: every lookup treats one outside 1..9 as no language.
    if (!stored || stored->x0fj3c2 == 0) {
        // Chosen in memory as well: where the save fails, the game still speaks the language.
        language = LanguageNumberForCode(locale::DeviceLanguageCode());
        SaveSystem::SaveInt("Language", language);
        return;
    }
    language = stored->x0fj3c2;
}

void DataController::Start() {
    earnedFish = Count(LoadIntOr("EarnedFish", 0));
    silverFish = Count(LoadIntOr("SilverFish", 0));
    goldFish = Count(LoadIntOr("GoldFish", 0));
    modIndex = LoadIntOr("ModIndex", 0);
    skinNumber = Count(LoadIntOr("Skin", 0));
    dailyRewardDateSecond = LoadDailyRewardDateSecond("DailyRewardSecond");
    dailyRewardDateDays = LoadDailyRewardDateDays("DailyRewardDays");
    // Both sound settings start as on when nothing has been saved.
    isBGM = preferences::GetInt("IsBGM", 1);
    isSFX = preferences::GetInt("IsSFX", 1);
    didReview = LoadIntOr("Review", 0);
    didPromo = LoadIntOr("Promo", 0);
    didGetPromoReward = LoadIntOr("PromoReward", 0);
    isPhonix = LoadIntOr("Phonix", 0);
    // The hub sets its pointer in its own Wake, so it is fetched here and not in this component's
    // Wake.
    gcInstance = GameController::instance;
    if (gcInstance) gcInstance->lang = language;  // the catalogue alone runs without a hub
}

void DataController::AddEarnedFish() {
    earnedFish = SaturatingSum(earnedFish, 1);
    SaveSystem::SaveInt("EarnedFish", earnedFish);
}

// A fish count lies in 0..INT_MAX whatever is asked or saved: sums are made wide and clamped,
// so a gain never wraps round to a debt.
int DataController::ClampFish(long long count) {
    return static_cast<int>(std::clamp<long long>(count, 0, std::numeric_limits<int>::max()));
}

void DataController::SetSilverFish(int newFish) {
    silverFish = ClampFish(newFish);
    SaveSystem::SaveInt("SilverFish", silverFish);
}

void DataController::SetGoldFish(int newFish) {
    goldFish = ClampFish(newFish);
    SaveSystem::SaveInt("GoldFish", goldFish);
}

void DataController::AddSilverFish(int newFish) {
    SetSilverFish(ClampFish(static_cast<long long>(silverFish) + newFish));
}
void DataController::AddGoldFish(int newFish) {
    SetGoldFish(ClampFish(static_cast<long long>(goldFish) + newFish));
}
// There is no debt: 3 fish minus 5 leaves 0 and the caller is not told. Code that sells something
// has to check the count first, as UnlockStage does for gold.
void DataController::SubSilverFish(int newFish) {
    SetSilverFish(ClampFish(static_cast<long long>(silverFish) - newFish));
}
void DataController::SubGoldFish(int newFish) {
    SetGoldFish(ClampFish(static_cast<long long>(goldFish) - newFish));
}

void DataController::ToggleModIndex() {
    modIndex = modIndex == 1 ? 0 : 1;
    SaveSystem::SaveInt("ModIndex", modIndex);
}

// Any number but 0 counts as on here and goes to 0, while ToggleModIndex sends any number but 1 to
// 1.
void DataController::TogglePhonixMode() {
    isPhonix = isPhonix == 0 ? 1 : 0;
    SaveSystem::SaveInt("Phonix", isPhonix);
}

void DataController::SetLanguage(int newLanguage) {
    language = newLanguage;
    SaveSystem::SaveInt("Language", language);
    // Texts are looked up by the hub's copy, so both have to change together.
    if (gcInstance) gcInstance->lang = language;
}

void DataController::SetSkinNumber(int newNumber) {
    skinNumber = newNumber;
    SaveSystem::SaveInt("Skin", skinNumber);
}

void DataController::SetDidReview() {
    didReview = 1;
    SaveSystem::SaveInt("Review", 1);
}

void DataController::SetDidPromo() {
    didPromo = 1;
    SaveSystem::SaveInt("Promo", 1);
}

void DataController::SetDidGetPromoReward() {
    didGetPromoReward = 1;
    SaveSystem::SaveInt("PromoReward", 1);
}

// Goes into the save as text, written by the counterpart of the ParseDouble call that reads it
// back.
void DataController::SetDailyRewardDateSecond(double newDouble) {
    dailyRewardDateSecond = newDouble;
    SaveSystem::SaveString("DailyRewardSecond", locale::FormatDouble(newDouble));
}

void DataController::SetDailyRewardDateDays(double newDouble) {
    dailyRewardDateDays = newDouble;
    SaveSystem::SaveString("DailyRewardDays", locale::FormatDouble(newDouble));
}

double DataController::LoadDailyRewardDateSecond(const std::string& nameKey) const {
    return ParseStoredDouble(SaveSystem::LoadString(nameKey), kDefaultDailySecond, nameKey);
}

double DataController::LoadDailyRewardDateDays(const std::string& nameKey) const {
    return ParseStoredDouble(SaveSystem::LoadString(nameKey), kDefaultDailyDays, nameKey);
}

void DataController::SetIsBGM(bool boolset) {
    isBGM = ConvertBoolToInt(boolset);
    preferences::SetInt("IsBGM", isBGM);
}

void DataController::SetIsSFX(bool boolset) {
    isSFX = ConvertBoolToInt(boolset);
    preferences::SetInt("IsSFX", isSFX);
}

void DataController::SaveNumber(const std::string& nameKey, int newInt) {
    SaveSystem::SaveInt(nameKey, newInt);
}

int DataController::LoadNumber(const std::string& nameKey) const {
    return LoadIntOr(nameKey, 0);
}

// A section with nothing saved starts with an opened count of 3, where LoadNumber would give 0.
int DataController::LoadOpenID(const std::string& nameKey) const {
    return LoadIntOr(nameKey, 3);
}

// ---- Stage progress -------------------------------------------------------------------------

void DataController::LoadAllStageDatas() {
    stageDatas = stageDataTransform ? stageDataTransform->FindAllInChildren<StageData>(true)
                                    : std::vector<StageData*>{};
    // Four keys a stage, nearly all of them never saved.
    const SaveSystem::Listing listing;
    for (StageData* section : stageDatas) {
        const std::string& n = section->sectionName;
        section->openID = Count(LoadOpenID(n + "openID"));
        section->openCharID = Count(LoadOpenID(n + "openCharID"));
        for (Stage& stage : section->stages) {
            // Keys are the section name, the stage number and a suffix: stage 2 of "Food" uses
            // "Food2", "Food2Char", "Food2Rewarded" and "Food2CharRewarded". SetStageGrade and
            // SetStageRewarded build the same keys, so a change on one side alone loses saved
            // progress.
            const std::string s = n + std::to_string(stage.stageNumber);
            stage.stageGrade = Grade(LoadNumber(s));
            stage.charStageGrade = Grade(LoadNumber(s + "Char"));
            const auto rewarded = SaveSystem::LoadBool(s + "Rewarded");
            stage.isRewarded = rewarded && rewarded->d09kjig;
            const auto charRewarded = SaveSystem::LoadBool(s + "CharRewarded");
            stage.isCharRewarded = charRewarded && charRewarded->d09kjig;
        }
    }
}

// Null for an unknown name, which the star counts turn into 0.
StageData* DataController::GetStageData(const std::string& newSectionName) const {
    for (StageData* section : stageDatas) {
        if (section->sectionName == newSectionName) return section;
    }
    return nullptr;
}

std::vector<std::string> DataController::GetAllSectionName() const {
    std::vector<std::string> names;
    names.reserve(stageDatas.size());
    for (const StageData* section : stageDatas) names.push_back(section->sectionName);
    return names;
}

// Grade 1 covers results 1 to 4, grade 2 covers 5 to 7 and grade 3 starts at 8.
int DataController::GetResultToGrade(int newResultCount) {
    if (newResultCount <= 0) return 0;
    if (newResultCount <= 4) return 1;
    if (newResultCount <= 7) return 2;
    return 3;
}

// Steeper than for a stage: the grades start at 10, 15 and 20, so a result of 9, worth grade 3 in
// a stage, gives 0 here.
int DataController::GetResultToGradeForMinigame(int newResultCount) {
    if (newResultCount <= 9) return 0;
    if (newResultCount <= 14) return 1;
    if (newResultCount <= 19) return 2;
    return 3;
}

// A grade only rises. A resultCount of 6 gives grade 2, which replaces a stored 1 but leaves a
// stored 3 and its save untouched.
void DataController::SetStageGrade() {
    if (!currentStage || !currentStageData) return;
    const int grade = GetResultToGrade(resultCount);
    const std::string key =
        currentStageData->sectionName + std::to_string(currentStage->stageNumber);
    // A reference into the stage, so the assignment below changes the record of the current mode
    // itself.
    int& stored = currentStage->Grade(modIndex);
    if (stored >= grade) return;
    stored = grade;
    SaveSystem::SaveInt(modIndex != 0 ? key + "Char" : key, grade);
}

// Five silver fish are paid the first time in each mode, so one stage can pay ten in all. Later
// calls only set the cat idle and save the same flag again.
void DataController::SetStageRewarded() {
    if (!currentStage || !currentStageData) return;
    const std::string key =
        currentStageData->sectionName + std::to_string(currentStage->stageNumber);
    bool& rewarded = currentStage->Rewarded(modIndex);
    if (rewarded) {
        if (resultCat) resultCat->DoIdle();
    } else {
        if (resultCat) resultCat->GetFish();
        AddSilverFish(5);
    }
    rewarded = true;
    SaveSystem::SaveBool(key + (modIndex != 0 ? "CharRewarded" : "Rewarded"), true);
}

// Stage numbers double as indices: in a section of ten stages, number 9 has no next one.
bool DataController::NextableWithOutLock() const {
    if (!currentStage || !currentStageData) return false;
    const int next = currentStage->stageNumber + 1;
    return next < static_cast<int>(currentStageData->stages.size());
}

bool DataController::Nextable() const {
    // Has to come first, since the index below would otherwise run past the last stage.
    if (!NextableWithOutLock()) return false;
    const Stage& next = currentStageData->stages[currentStage->stageNumber + 1];
    return !next.Locked(modIndex);
}

// Ends in one of three ways: past the last stage the game ends, a locked stage asks for a ticket
// and leaves currentStage as it was, and an open one becomes current. Each way goes through the
// hub, so Start must have found one.
void DataController::SetNextStage() {
    if (!currentStage || !currentStageData) return;
    const int next = currentStage->stageNumber + 1;
    if (next >= static_cast<int>(currentStageData->stages.size())) {
        gcInstance->EndGame();
        return;
    }
    Stage& target = currentStageData->stages[next];
    // Remembered before the lock is looked at, because UnlockStage opens this very stage when
    // isActiveResult is set.
    ticketCheckTempStage = &target;
    if (target.Locked(modIndex)) {
        gcInstance->CheckUseTicket();
        return;
    }
    // Set before the event fires, so that listeners find the new stage already current.
    currentStage = &target;
    gcInstance->onNextStage.Fire();
}

// Spends one gold fish to open one stage. With isActiveResult the target is the stage SetNextStage
// remembered, otherwise the one at tempStageNumber in the current section. Every refusal returns
// before anything is changed or saved.
void DataController::UnlockStage() {
    if (goldFish <= 0) {
        if (isActiveResult) {
            gcInstance->PlayXSound();
            if (useFishPanelUI) useFishPanelUI->DisplayNotEnoughFish();
        } else {
            if (useFishPanelUI) useFishPanelUI->DisplayNotEnoughFish();
            gcInstance->PlayXSound();
        }
        return;
    }
    Stage* target = nullptr;
    if (isActiveResult) {
        target = ticketCheckTempStage;
    } else if (currentStageData && tempStageNumber >= 0 &&
               tempStageNumber < static_cast<int>(currentStageData->stages.size())) {
        target = &currentStageData->stages[tempStageNumber];
    }
    // A gold fish buys a locked stage; with none to open nothing is spent.
    if (!target || !currentStageData || !target->Locked(modIndex)) {
        gcInstance->PlayXSound();
        if (useFishPanelUI) useFishPanelUI->DisplayNothingToOpen();
        return;
    }
    // Nothing below can refuse any more, so the payment, the lock and the opened count change
    // together.
    SubGoldFish(1);
    target->Locked(modIndex) = false;
    // Only the result case moves on to the opened stage. It has to be current before onNextStage
    // fires further down.
    if (isActiveResult) currentStage = target;
    const std::string& n = currentStageData->sectionName;
    // The save holds how many stages are open, not which one was bought: 3 becomes 4 under the key
    // of the current mode.
    int& opened = currentStageData->OpenCount(modIndex);
    opened = SaturatingSum(opened, 1);
    SaveSystem::SaveInt(n + (modIndex != 0 ? "openCharID" : "openID"), opened);
    if (isActiveResult) gcInstance->onNextStage.Fire();
    gcInstance->onUseTicketChanged.Fire();
    gcInstance->PlayUnlockSound();
}

// Adds the grades of both modes, so a stage with 3 and 1 counts 4.
int DataController::CountStarForSection(const std::string& SectionName) const {
    const StageData* section = GetStageData(SectionName);
    if (!section) return 0;
    long long stars = 0;
    for (const Stage& stage : section->stages) stars += stage.stageGrade + stage.charStageGrade;
    return static_cast<int>(std::min<long long>(stars, std::numeric_limits<int>::max()));
}

int DataController::CountAllStarForSection(const std::string& SectionName) const {
    const StageData* section = GetStageData(SectionName);
    // Three stars in each of two modes make six a stage: ten stages have 60. An unknown section
    // has 0.
    const long long all = section ? 6LL * static_cast<long long>(section->stages.size()) : 0;
    return static_cast<int>(std::min<long long>(all, std::numeric_limits<int>::max()));
}

// Looks at the current mode only. As no grade exceeds 3, the sum reaches the maximum just when
// every stage has a 3: five stages need 15.
bool DataController::MaxStarForSectionByMod(const std::string& newSectionName) const {
    long long max = 0;
    long long sum = 0;
    for (const StageData* section : stageDatas) {
        if (section->sectionName != newSectionName) continue;
        max = 3LL * static_cast<long long>(section->stages.size());
        sum = 0;
        for (const Stage& stage : section->stages) {
            sum += stage.Grade(modIndex);
        }
    }
    return sum == max;
}

const FigureAsset* DataController::GetBoardDataAsset() const {
    if (!currentStageData) return nullptr;
    // A negative boardID becomes a huge number in this cast, so the single comparison below
    // catches it too.
    const auto id = static_cast<size_t>(currentStageData->boardID);
    if (id >= boardSkeletonDataAsset.size()) {
        log::Once("no quiz board for section position " + std::to_string(id));
        // Sections beyond the list share the first board: with five boards, boardID 7 gets board
        // 0. With no boards the result is null, so callers have to expect that.
        return boardSkeletonDataAsset.empty() ? nullptr : boardSkeletonDataAsset.front();
    }
    return boardSkeletonDataAsset[id];
}

}  // namespace ww
