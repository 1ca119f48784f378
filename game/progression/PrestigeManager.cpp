/*
 * Turns a world's saved reset count into a level that keeps rising, the ladder row in force, and
 * the idle cash earned while another world is played. Queries find the level through Level(), read
 * the count through Resets() and pick a row through RowAt(), falling back to a neutral value when
 * something is absent. Update feeds frame time to the timer, which runs HandleIncreaseIdleCash;
 * that writes capped amounts to the model and then raises the event. ResetPrestige raises the
 * count, which moves levels, multipliers and caps together.
 */
#include "game/progression/PrestigeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Progression {

REGISTER_COMPONENT(PrestigeManager);

namespace {

// Covers a missing game manager and a missing model with one null, so callers need a single test
// before they use Model.
Game::GameManager* Level() {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    return gm && gm->Model ? gm : nullptr;
}

// A level moved up by whole cycles; a junk reset count moves nothing and nothing overflows.
int Shifted(int level, int count, int resets) {
    const int64_t v = static_cast<int64_t>(level) + static_cast<int64_t>(count) * std::max(resets, 0);
    return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max()));
}

// Negative saved counts become 0 here, so that RowAt gets row 0 for them instead of refusing the
// index.
int Resets(int world) {
    const auto* gm = Level();
    return gm ? std::max(gm->Model->GetPrestigeResetTimes(world), 0) : 0;
}

int LevelCountOf(int world) {
    const auto* gm = Level();
    return gm ? PrestigeManager::LevelCount(gm->Config(), world) : 0;
}

}  // namespace

void PrestigeReset::VisitFields(Platform::FieldVisitor& v) {
    v.Field("MaxIdleCash", MaxIdleCash)
        .Field("Coin", Coin)
        .Field("Clover", Clover)
        .Field("PriceMultiplier", PriceMultiplier)
        .Field("FeeMultiplier", FeeMultiplier)
        .Field("AdsMultiplier", AdsMultiplier);
}

void PassiveUpgrade::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Type", Type)
        .Field("UpgradeIdleCashPerHour", UpgradeIdleCashPerHour)
        .Field("RequiredClover", RequiredClover);
}

void PrestigeWorld::VisitFields(Platform::FieldVisitor& v) {
    v.Field("SceneIndex", SceneIndex)
        .Field("PrestigeResetList", PrestigeResetList)
        .Field("BaseIdleCashPerHour", BaseIdleCashPerHour)
        .Field("PassiveUpgradeList", PassiveUpgradeList);
}

// The result points into PrestigeWorldList, so it must not be kept across SetConfig or a change of
// the list.
const PrestigeWorld* PrestigeConfig::Find(int sceneIndex) const {
    for (const auto& w : PrestigeWorldList)
        if (w.SceneIndex == sceneIndex) return &w;
    return nullptr;
}

void PrestigeConfig::VisitFields(Platform::FieldVisitor& v) {
    v.Field("PrestigeWorldList", PrestigeWorldList);
}

void PrestigeManager::VisitFields(Platform::FieldVisitor& v) {
    ManualSingletonMono::VisitFields(v);
    // The elapsed time is not visited; only the ladders and the interval are.
    v.Field("_prestigeConfig", _prestigeConfig).Field("_idleCashTimerInterval", _idleCashTimerInterval);
}

int PrestigeManager::LevelCount(const Game::Config::GameConfig& config, int world) {
    for (const auto& h : config.Hotels)
        if (h.SceneIndex == world) return h.LevelCount;
    return 0;
}

// The index is normally the reset count. A count past the end of the ladder yields no row, and
// then the multipliers read 1 and the idle-cash cap reads 0.
std::optional<PrestigeReset> PrestigeManager::RowAt(int world, int index) const {
    const auto* w = _prestigeConfig.Find(world);
    if (!w || index < 0 || index >= static_cast<int>(w->PrestigeResetList.size())) return std::nullopt;
    return w->PrestigeResetList[static_cast<size_t>(index)];
}

int PrestigeManager::GetPrestigeLevel(int world) const {
    const auto* gm = Level();
    if (!gm) return 1;
    // Saved level 3 in a world of 30 levels reset twice gives 3 + 60 = 63.
    return Shifted(gm->Model->LoadLvlBySceneIndex(world), LevelCountOf(world), Resets(world));
}

int PrestigeManager::GetRequiredPrestigeLevelByLevel(int world, int level) const {
    if (!Level()) return level;
    return Shifted(level, LevelCountOf(world), Resets(world));
}

int PrestigeManager::GetRequiredPrestigeLevelToReset(int world) const {
    // This is the first level of the next cycle: with 30 levels, 31 before any reset and 61 after
    // one.
    return Shifted(1, LevelCountOf(world), Resets(world) + 1);
}

int PrestigeManager::GetMaxPrestigeLevel(int world) const {
    const auto* w = _prestigeConfig.Find(world);
    // One cycle for each ladder row, plus 1: four rows of 30 levels give 121, the same figure
    // GetRequiredPrestigeLevelToReset gives in the last row.
    return Shifted(1, LevelCountOf(world), w ? static_cast<int>(w->PrestigeResetList.size()) : 0);
}

bool PrestigeManager::IsMaxPrestigeResetTimes(int world) const {
    const auto* w = _prestigeConfig.Find(world);
    const int rows = w ? static_cast<int>(w->PrestigeResetList.size()) : 0;
    // Row 0 is the state before any reset, so four rows allow three resets. A world without rows
    // gives 0 >= -1 and counts as being at its maximum.
    return Resets(world) >= rows - 1;
}

// Read the next reward before calling ResetPrestige: afterwards that row is the current one and
// this returns the row beyond it.
std::optional<PrestigeReset> PrestigeManager::GetNextPrestigeReset(int world) const {
    return RowAt(world, Resets(world) + 1);
}

std::optional<PrestigeReset> PrestigeManager::GetCurrentWorldPrestigeReset() const {
    const auto* gm = Level();
    if (!gm) return std::nullopt;
    return RowAt(gm->Model->Hotel, Resets(gm->Model->Hotel));
}

float PrestigeManager::GetCurrentWorldPriceMultiplier() const {
    const auto row = GetCurrentWorldPrestigeReset();
    return row ? row->PriceMultiplier : 1.0f;
}

float PrestigeManager::GetCurrentWorldFeeMultiplier() const {
    const auto row = GetCurrentWorldPrestigeReset();
    return row ? row->FeeMultiplier : 1.0f;
}

float PrestigeManager::GetCurrentWorldAdsMultiplier() const {
    const auto row = GetCurrentWorldPrestigeReset();
    return row ? row->AdsMultiplier : 1.0f;
}

int PrestigeManager::GetIdleCashPerHour(int world) const {
    const auto* w = _prestigeConfig.Find(world);
    if (!w) return 0;
    const auto* gm = Level();
    const auto bought = gm ? gm->Model->GetPrestigePassiveUpgrade(world) : std::vector<Orl::UpgradeType>{};
    // Summed in 64 bits and clamped at the end, so large upgrades cannot wrap. A base of 7200 with
    // one bought upgrade of 1440 gives 8640; with no level in play only the base counts.
    int64_t total = w->BaseIdleCashPerHour;
    for (const auto& u : w->PassiveUpgradeList)
        if (std::find(bought.begin(), bought.end(), u.Type) != bought.end())
            total += u.UpgradeIdleCashPerHour;
    return static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max()));
}

int PrestigeManager::GetMaxIdleCash(int world) const {
    const auto row = RowAt(world, Resets(world));
    return row ? row->MaxIdleCash : 0;
}

// An hour holds 720 steps of five seconds, so the divisor and _idleCashTimerInterval must change
// together. Rounding up lifts small incomes: 1000 per hour gives 1.39, paid as 2 a step or 1440
// over the hour.
int PrestigeManager::CalculateIncreaseValue(int world) const {
    if (!_prestigeConfig.Find(world)) return 0;
    // Single precision on purpose: every step of a positive hourly amount pays at least 1.
    return static_cast<int>(std::ceil(static_cast<float>(GetIdleCashPerHour(world)) / 720.0f));
}

std::vector<PassiveUpgrade> PrestigeManager::GetUnboughtPassiveUpgradeList(int world) const {
    std::vector<PassiveUpgrade> out;
    const auto* w = _prestigeConfig.Find(world);
    if (!w) return out;
    const auto* gm = Level();
    const auto bought = gm ? gm->Model->GetPrestigePassiveUpgrade(world) : std::vector<Orl::UpgradeType>{};
    for (const auto& u : w->PassiveUpgradeList) {
        // The limit counts only unbought upgrades: with A bought out of A, B, C, D the result is B
        // and C.
        if (out.size() >= 2) break;
        if (std::find(bought.begin(), bought.end(), u.Type) == bought.end()) out.push_back(u);
    }
    return out;
}

// The caller checks IsMaxPrestigeResetTimes first, since the limit is not tested here.
void PrestigeManager::ResetPrestige(int world) {
    auto* gm = Level();
    if (!gm) return;
    gm->Model->SetPrestigeResetTimes(world, gm->Model->GetPrestigeResetTimes(world) + 1);
    gm->Model->ResetWorld(world);
}

// One sign is enough, tried in order: the loaded list, saved progress above 0, then a stored key,
// which for world 2 is "IsUsedHotel2Room0".
bool PrestigeManager::IsOwnedWorld(const Game::Domain::GameModel& model, int world) {
    const auto loaded = model.GetLoadedWorldList();
    if (std::find(loaded.begin(), loaded.end(), world) != loaded.end()) return true;
    if (model.LoadProgressBySceneIndex(world) > 0) return true;
    return Platform::PlayerPrefs::HasKey("IsUsedHotel" + std::to_string(world) + "Room0");
}

void PrestigeManager::HandleIncreaseIdleCash() {
    auto* gm = Level();
    if (!gm) return;
    auto& model = *gm->Model;
    for (const auto& hotel : gm->Config().Hotels) {
        const int n = hotel.SceneIndex;
        if (n == model.Hotel || !IsOwnedWorld(model, n)) continue;
        const int step = CalculateIncreaseValue(n);
        if (step <= 0) continue;
        const int cap = GetMaxIdleCash(n);
        // Added in 64 bits before the cap is applied, so the narrowing back to int cannot
        // overflow. With 995 saved, a step of 10 and a cap of 1000, the world ends at 1000.
        const int64_t next = static_cast<int64_t>(model.GetIdleCash(n)) + step;
        model.SetIdleCash(n, static_cast<int>(std::min<int64_t>(next, cap)));
    }
    // Raised once after the loop, even when no world earned anything, so listeners see all worlds
    // updated.
    _onIncreaseIdleCash.Invoke();
}

void PrestigeManager::AdvanceIdleCashTimer(float deltaSeconds) {
    _idleCashTimer += deltaSeconds;
    // Strictly past the interval; the remainder is dropped, so nothing is caught up.
    if (_idleCashTimer > _idleCashTimerInterval) {
        // Cleared before the step, so a listener that reads IdleCashTimer sees 0. A timer at 4.9
        // plus a frame of 0.3 gives one step, and so does a single frame of 12 seconds.
        _idleCashTimer = 0;
        HandleIncreaseIdleCash();
    }
}

void PrestigeManager::Update() {
    AdvanceIdleCashTimer(static_cast<float>(Platform::Time::deltaTime()));
}

}  // namespace Game::Progression
