#pragma once
// Prestige: a world's level as the player counts it across its resets, each world's reset ladder
// (the price, fee and rewarded-ad multipliers of the row in force, the reward of the next row), and
// idle cash that the owned worlds other than the one in play earn every five seconds up to the cap
// of their row, raised by the passive upgrades bought with clover.
// Everything is read and written through the level's GameModel and GameConfig; the manager keeps
// only its ladders (set in the start-up scene) and the idle-cash timer.
#include <functional>
#include <optional>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/model/GameModel.h"
#include "game/core/model/UpgradeType.h"
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Progression {

struct PrestigeReset {
    int MaxIdleCash = 0;
    int Coin = 0;
    int Clover = 0;
    float PriceMultiplier = 1;
    float FeeMultiplier = 1;
    float AdsMultiplier = 1;
    void VisitFields(Platform::FieldVisitor& v);
};

struct PassiveUpgrade {
    Orl::UpgradeType Type = Orl::UpgradeType::AdCampaign;
    int UpgradeIdleCashPerHour = 0;
    int RequiredClover = 0;
    void VisitFields(Platform::FieldVisitor& v);
};

struct PrestigeWorld {
    int SceneIndex = 0;
    // Row i applies while the world has been reset i times.
    std::vector<PrestigeReset> PrestigeResetList;
    int BaseIdleCashPerHour = 0;
    std::vector<PassiveUpgrade> PassiveUpgradeList;
    void VisitFields(Platform::FieldVisitor& v);
};

struct PrestigeConfig {
    std::vector<PrestigeWorld> PrestigeWorldList;
    // The first entry of that world, or none.
    const PrestigeWorld* Find(int sceneIndex) const;
    void VisitFields(Platform::FieldVisitor& v);
};

class PrestigeManager : public Dask::Utils::ManualSingletonMono<PrestigeManager> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;

    // The world's saved level plus its level count times its resets; 1 with no level in play.
    int GetPrestigeLevel(int world) const;
    // The level plus the world's level count times its resets; the level itself with none in play.
    int GetRequiredPrestigeLevelByLevel(int world, int level) const;
    int GetRequiredPrestigeLevelToReset(int world) const;
    int GetMaxPrestigeLevel(int world) const;
    bool IsMaxPrestigeResetTimes(int world) const;
    std::optional<PrestigeReset> GetNextPrestigeReset(int world) const;
    std::optional<PrestigeReset> GetCurrentWorldPrestigeReset() const;
    float GetCurrentWorldPriceMultiplier() const;
    float GetCurrentWorldFeeMultiplier() const;
    float GetCurrentWorldAdsMultiplier() const;
    int GetIdleCashPerHour(int world) const;
    int GetMaxIdleCash(int world) const;
    // One five-second step of the world's idle cash: ceil(per hour / 720), 0 without a ladder.
    int CalculateIncreaseValue(int world) const;
    // At most the first two upgrades of the world, in their order, not bought yet.
    std::vector<PassiveUpgrade> GetUnboughtPassiveUpgradeList(int world) const;
    // Counts one more reset of the world and clears it; the popup pays the reward afterwards.
    void ResetPrestige(int world);
    // One idle-cash step for every owned world but the one in play; then OnIncreaseIdleCash.
    void HandleIncreaseIdleCash();
    // Whether the world shows any sign of having been played (see the definition).
    static bool IsOwnedWorld(const Game::Domain::GameModel& model, int world);

    // The world's LevelCount from the configuration; 0 for a world it does not list.
    static int LevelCount(const Game::Config::GameConfig& config, int world);

    // Raised at the end of every idle-cash step.
    Game::Core::Event<> OnIncreaseIdleCash() { return Game::Core::Event<>(_onIncreaseIdleCash); }

    const PrestigeConfig& Config() const { return _prestigeConfig; }
    // Tests and tools replace the ladders the scene set.
    void SetConfig(PrestigeConfig config) { _prestigeConfig = std::move(config); }
    float IdleCashTimer() const { return _idleCashTimer; }
    // The frame clock's share, split out so that the strict interval can be checked without frames.
    void AdvanceIdleCashTimer(float deltaSeconds);

private:
    std::optional<PrestigeReset> RowAt(int world, int index) const;

    PrestigeConfig _prestigeConfig;
    float _idleCashTimer = 0;
    float _idleCashTimerInterval = 5;
    Game::Core::OneListener<> _onIncreaseIdleCash;
};

}  // namespace Game::Progression
