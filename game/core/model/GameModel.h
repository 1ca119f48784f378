#pragma once
// The player's progress: the record "model" (wallets, gems, clover, current world, milestone flag,
// carried supplies) and the load-and-save facade of every per-key value (world level and progress,
// each place's state, tutorial, quests, buffs, skins, funds, prestige, pass, live event, mounts,
// pets). Reads come from the device key-value store; writes go through PrefsWriter.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/config/ConfigDailyQuest.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/SkinTypes.h"
#include "game/core/data/EntityType.h"
#include "game/core/data/InventoryType.h"
#include "game/core/model/IUtcClock.h"
#include "game/core/model/SkinName.h"
#include "game/core/model/UpgradeType.h"
#include "kit/core/Observable.h"
#include "kit/core/seams/Seam.h"

namespace Game::Domain {

class GameModel : public ::Core::Observable {
public:
    static constexpr const char* RecordKey = "model";
    static constexpr const char* UnreadableRecordKey = "model.unreadable";

    // The configuration last passed to Load; the visit maxima come from it.
    static inline const Game::Config::GameConfig* Config = nullptr;
    // The calendar clock (tests fix the day with their own).
    static Dask::Core::Seam<IUtcClock> Clock;

    int32_t Cash = 0;
    int32_t Cash2 = 0;
    int32_t Gem = 0;
    int32_t Clover = 0;
    int32_t Hotel = 0;
    bool IsMilestoneRewardClaimed = false;
    std::vector<Game::Config::InventoryType> InventoryTypes;

    // Set by the registry that owns the model: told when SaveCurrentSkins changes the worn skin.
    std::function<void(Game::Level::Unit::SkinName)> SkinChanged;

    // Reads the record: defaults when there is none. An unreadable record is logged and the model
    // comes with defaults; the first Save copies the unreadable text to "model.unreadable" (written
    // once; a later, different one goes to "model.unreadable.2" and so on) and then saves on.
    static GameModel Load(const Game::Config::GameConfig& config);
    // Serialises the record ("model", compact JSON, fields in declaration order).
    std::string ToJson() const;
    // Parses a record; false (and the model untouched) when the text is not a readable record.
    bool FromJson(const std::string& text);
    // Writes the record; see Load for an unreadable stored record. Never writes over it before the
    // copy aside has reached the store.
    void Save();
    bool IsRecordUnreadable() const { return _recordUnreadable; }
    void Prepare(const Game::Config::GameConfig& config);
    void Remove();

    // Wallets: Cash2 for world 2, Cash for every other world.
    int32_t& MoorvaleCash() { return MoorvaleCashBySceneIndex(Hotel); }
    int32_t& MoorvaleCashBySceneIndex(int world) { return world == 2 ? Cash2 : Cash; }
    void ResetCashBySceneIndex(int world);
    // value + delta clamped to the 32-bit range: wallets never wrap.
    static int32_t SaturatingAdd(int32_t value, int64_t delta);

    // "Hotel" + world + type name + number.
    static std::string GenerateEntityID(int world, Orl::EntityType type, int number);

    // World values.
    int LoadLvl() const { return LoadLvlBySceneIndex(Hotel); }
    int LoadLvlBySceneIndex(int world) const;
    void SaveLvl(int level);
    void ResetLvlBySceneIndex(int world);
    int LoadProgress() const { return LoadProgressBySceneIndex(Hotel); }
    int LoadProgressBySceneIndex(int world) const;
    void SaveProgress(int progress);
    void ResetProgressBySceneIndex(int world);
    void AddLoadedWorldList(int world);
    std::vector<int> GetLoadedWorldList() const;
    int LoadUnlockTimes() const;
    void SaveUnlockTimes(int count);

    // Place values.
    bool LoadPlaceIsPurchased(const std::string& id) const;
    void SavePlaceIsPurchased(const std::string& id);
    bool LoadPlaceIsUsed(const std::string& id) const;
    void SavePlaceIsUsed(const std::string& id, bool used);
    std::string LoadPlacePurchaseProgress(const std::string& id) const;
    void SavePlacePurchaseProgress(const std::string& id, const std::string& progress);
    int LoadPlaceLvl(const std::string& id) const;
    void SavePlaceLvl(const std::string& id, int level);
    int LoadPlaceVisualIndex(const std::string& id) const;
    void SavePlaceVisualIndex(const std::string& id, int index);
    int LoadPlaceCash(const std::string& id) const;
    void SavePlaceCash(const std::string& id, int cash);
    int LoadVisitsCount(const std::string& stationId) const;
    int LoadFootMassageVisitsCount(const std::string& stationId) const;
    void SaveVisitsCount(const std::string& stationId, int count);
    std::vector<int> LoadUsedSeatFootMassage(const std::string& id) const;
    void SaveUsedSeatFootMassage(const std::string& id, const std::vector<int>& seats);
    float LoadProgressParking() const;
    void SaveProgressParking(float timer);

    // Player, tutorial, quests and buffs.
    bool LoadFirstTimeHasGem() const;
    void SaveFirstTimeHasGem(bool value);
    bool LoadHasShownClientSleepGuide() const;
    void SaveHasShownClientSleepGuide();
    int LoadSkillTreeLvl() const;
    void SaveSkillTreeLvl(int level);
    bool GetIsTutorialComplete(int step) const;
    int GetCurrentTutorialState() const;
    void SaveTutorialState(int step);
    // The quest lists; none when nothing (or an empty text) is stored, so callers can tell "never
    // saved" from "saved empty". A stored text that is not a quest list is logged and reads as none.
    std::optional<std::vector<Orl::Config::DailyQuestData>> LoadDailyQuest() const;
    void SaveDailyQuest(const std::vector<Orl::Config::DailyQuestData>& list);
    std::optional<std::vector<int>> LoadClaimedDailyAttendanceMilestone() const;
    void SaveClaimedDailyAttendanceMilestone(const std::vector<int>& milestones);
    std::optional<std::vector<Orl::Config::OnboardingQuestData>> LoadOnboardingQuestList() const;
    void SaveOnboardingQuestList(const std::vector<Orl::Config::OnboardingQuestData>& list);
    int LoadOnboardingQuestIndex() const;
    void SaveOnboardingQuestIndex(int index);
    std::string LoadSpeedBuffData() const;
    void SaveSpeedBuffData(int mountIndex, int secondsLeft);
    void ClearSpeedBuffData();
    std::string LoadCarryBuffData() const;
    void SaveCarryBuffData(int carryMultiplier, int secondsLeft);
    void ClearCarryBuffData();

    // Skins.
    void UnlockSkins(int skinId);
    std::vector<int> LoadUnlockedSkins(Orl::Config::SkinTypes kind) const;
    int LoadCurrentSkins(Orl::Config::SkinTypes kind);
    void SaveCurrentSkins(int skinId);
    // "HostSkins", ..., "400Skins".
    static std::string SkinsKey(Orl::Config::SkinTypes kind);

    // Funds and prestige.
    int64_t LoadFundSaleTime() const;
    void SaveFundSaleTime(int64_t utcSeconds);
    bool LoadSilverTicket(int world) const;
    void SaveSilverTicket(bool owned, int world);
    bool LoadGoldTicket(int world) const;
    void SaveGoldTicket(bool owned, int world);
    std::optional<std::vector<int>> LoadCopperRewardClaimData() const;
    void SaveCopperRewardClaimData(const std::vector<int>& levels);
    std::optional<std::vector<int>> LoadSilverRewardClaimData() const;
    void SaveSilverRewardClaimData(const std::vector<int>& levels);
    std::optional<std::vector<int>> LoadGoldRewardClaimData() const;
    void SaveGoldRewardClaimData(const std::vector<int>& levels);
    int GetIdleCash(int world) const;
    void SetIdleCash(int world, int cash);
    std::vector<Orl::UpgradeType> GetPrestigePassiveUpgrade(int world) const;
    void AddPrestigePassiveUpgrade(int world, Orl::UpgradeType upgrade);
    int GetPrestigeResetTimes(int world) const;
    void SetPrestigeResetTimes(int world, int times);

    // Season pass.
    int LoadPassProgress() const;
    void SavePassProgress(int progress);
    int LoadPassInitDate() const;
    // Today's UTC day number, then the start second.
    void SavePassInitDate();
    // 0 when nothing (or no number) is stored.
    int64_t LoadPassInitSecond() const;
    void SavePassInitSecond();
    std::string LoadPassListRewardClaimedFree() const;
    void SavePassListRewardClaimedFree(const std::string& text);
    std::string LoadPassListRewardClaimedPremium() const;
    void SavePassListRewardClaimedPremium(const std::string& text);
    bool LoadPassPremiumPurchased() const;
    void SavePassPremiumPurchased(bool purchased);

    // Live event.
    int LoadCleanPoint() const;
    void SaveCleanPoint(int points);
    int LoadPoisonCount() const;
    // A negative count is not written (false).
    bool SavePoisonCount(int count);
    int LoadChemicalCount() const;
    void SaveChemicalCount(int count);
    std::string LoadLiveOpsRewardClaimed() const;
    void SaveLiveOpsRewardClaimed(const std::string& text);
    std::string LoadLiveOpsRewardPremiumClaimed() const;
    void SaveLiveOpsRewardPremiumClaimed(const std::string& text);
    bool LoadLiveOpsPremiumPurchased() const;
    // serverTimeText: the live event's server time as the event shows it; appended to the history.
    void SaveLiveOpsPremiumPurchased(bool purchased, const std::string& serverTimeText);
    std::string LoadLiveOpsLeaderboardData() const;
    void SaveLiveOpsLeaderboardData(const std::string& json);
    int LoadEndlessOfferProgress() const;
    void SaveEndlessOfferProgress(int progress);
    std::vector<int64_t> LoadEndlessOfferEndTime() const;
    void SaveEndlessOfferEndTime(const std::string& joined);
    bool LoadLiveOpsOfferPurchased() const;
    void SaveLiveOpsOfferPurchased(bool purchased);
    int64_t LoadLiveOpsOfferShowStart() const;
    void SaveLiveOpsOfferShowStart(int64_t utcSeconds);
    int LoadLiveOpsOfferShowCount() const;
    void SaveLiveOpsOfferShowCount(int count);
    bool LoadLiveOpsHasChangedName() const;
    void SaveLiveOpsHasChangedName(bool changed);

    // Mounts and pets.
    std::string LoadMountObtained() const;
    void SaveMountObtained(const std::string& joined);
    int LoadPetsEquipped() const;
    void SavePetsEquipped(int petId);

    // The prestige reset of one world's wallet, level, progress and place keys.
    void ResetWorld(int world);

    // UTC now, on the Clock.
    static int64_t NowUtcSeconds();
    // Days since the Unix epoch of a UTC second (64-bit throughout: no 2038 wrap).
    static int64_t DayNumber(int64_t utcSeconds);

private:
    bool KeepUnreadableRecord(const std::string& stored);
    bool _recordUnreadable = false;
    bool _refusalLogged = false;
};

// Text forms of the per-key values.
namespace SaveText {
// "1_2_x__3" -> {1, 2, 3}: empty and non-integer parts are skipped.
std::vector<int> ParseUnderscoreList(const std::string& text);
std::vector<int64_t> ParseUnderscoreListLong(const std::string& text);
std::string JoinUnderscore(const std::vector<int>& values);
// "[1,2]" -> {1, 2}; none for text that is not a JSON array of integers.
std::optional<std::vector<int>> ParseJsonIntList(const std::string& text);
std::string JsonIntList(const std::vector<int>& values);
}  // namespace SaveText

}  // namespace Game::Domain
