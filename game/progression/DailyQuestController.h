#pragma once
// The daily quests: a short list of action goals drawn from the daily-quest table once per UTC day,
// shared by every world. The level reports actions (OnPlayerDoQuest) and each one counts toward the
// first unfinished quest of its type; a finished quest is claimed for clover, and claiming enough of
// the day's quests pays the day's gems once. The list and the moment it was drawn live in the
// typed save; "now" is DateUtils' clock, so tests cross midnight by scripting it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/account/StoredValue.h"
#include "game/core/config/ConfigDailyQuest.h"
#include "game/core/level/IDailyQuestProgress.h"
#include "game/core/level/LevelEnums.h"
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game {
class GameManager;
}

namespace Game::Progression {

// The localisation keys of the quest texts, by the values of DailyQuestType.
enum class DailyQuestI2 : int {
    txtQTransport = 1,
    txtQRefillAds = 2,
    txtQRefill = 3,
    txtQClean = 4,
    txtQRequest = 5,
    txtQRefillSaunaAds = 6,
    txtQRefillSauna = 7,
    txtQVIP = 8,
    txtQRefillTeaAds = 9,
    txtQRefillTea = 10,
    txtQRefillTowel = 11,
    txtQServeFood = 12,
};

class DailyQuestController : public Dask::Utils::ManualSingletonMono<DailyQuestController> {
public:
    using DailyQuestData = Orl::Config::DailyQuestData;
    static const std::string kUnlockedKey;
    static const std::string kRefreshMomentKey;

    // The registered controller, or none without a warning (a level run on its own has none).
    static DailyQuestController* Find() { return IsInstanceValid() ? Instance() : nullptr; }

    // Reads the draw moment and the unlocked flag from the save; at every level load.
    void Load();
    // Nothing while the stored flag is off; otherwise takes the saved list, draws a new one when
    // the day turned (or none is saved) and marks the quests open in this run.
    void Initialize();
    // The list was drawn before today's UTC date (a moment of 0 always is).
    bool CheckDailyQuestRefreshable() const;
    // Draws today's list for the current world; false (and nothing changed) when the draw is empty.
    bool RefreshDailyQuest();
    // One action of that type: a step for the first of today's quests of the type not yet done.
    void OnPlayerDoQuest(Game::DailyQuestType questType);
    // One step for that entry of the list (not past its amount, none once claimed).
    void DailyQuestProgress(DailyQuestData* quest);
    // Claims that very entry: pays its clover only when it is complete and not yet claimed.
    bool DailyQuestClaim(DailyQuestData* quest);
    // Reports the claimed count to the wallet and pays the day's milestone gems once.
    void ShowDailyQuestMilestoneRewardPopup();
    // Seconds left in the UTC day (0 in its last second).
    int64_t GetSecsUntilRefresh() const;
    static std::string GetQuestDescription(int questType, int questAmount);
    bool CheckQuestIsClaimable() const;
    // The same, for readers that may run without a controller.
    static bool AnyClaimable() { return Find() && Find()->CheckQuestIsClaimable(); }

    std::vector<DailyQuestData>& DailyQuests() { return _dailyQuests; }
    const std::vector<DailyQuestData>& DailyQuests() const { return _dailyQuests; }
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsDailyQuestUnlocked() const { return _isDailyQuestUnlocked.Value(); }
    void SetIsDailyQuestUnlocked(bool value) { _isDailyQuestUnlocked.SetValue(value); }
    bool Contains(const DailyQuestData* quest) const;

    Game::Core::Event<DailyQuestController*, DailyQuestData*> OnProgressChanged() {
        return Game::Core::Event<DailyQuestController*, DailyQuestData*>(_onProgressChanged);
    }
    // Raised when the list itself was replaced (a draw, a load): entries held before are gone.
    Game::Core::Event<DailyQuestController*> OnListChanged() {
        return Game::Core::Event<DailyQuestController*>(_onListChanged);
    }

private:
    void SaveList();
    static std::shared_ptr<Game::GameManager> Level();

    Game::Account::StoredValue<int64_t> _dailyQuestRefreshMoment{kRefreshMomentKey, 0};
    Game::Account::StoredValue<bool> _isDailyQuestUnlocked{kUnlockedKey, false};
    Game::Core::OneListener<DailyQuestController*, DailyQuestData*> _onProgressChanged;
    Game::Core::OneListener<DailyQuestController*> _onListChanged;
    std::vector<DailyQuestData> _dailyQuests;
    bool _isUnlocked = false;
};

// What the level's reports reach: the controller in the scene, when there is one.
class DailyQuestReports final : public Game::IDailyQuestProgress {
public:
    void OnPlayerDoQuest(Game::DailyQuestType type) override {
        if (auto* quests = DailyQuestController::Find()) quests->OnPlayerDoQuest(type);
    }
    std::string_view ImplementationName() const override { return "DailyQuestReports"; }
};

}  // namespace Game::Progression
