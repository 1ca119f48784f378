/*
 * Fills the progress map in two steps, a level first and then its points, sums it into completion
 * thresholds, and raises the save event when the application pauses or quits.
 */
#include "game/level/places/LevelView.h"

#include <algorithm>

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(LevelView);

void LevelView::AddLvl(int lvl) {
    // Keeps the level numbers unique, which lets AddReward stop at its first match.
    for (auto& [k, v] : _progressMaxMap)
        if (k == lvl)
            throw std::invalid_argument("level " + std::to_string(lvl) + " is already in the progress map");
    _progressMaxMap.emplace_back(lvl, 0);
}

void LevelView::AddReward(int lvl, int reward) {
    for (auto& [k, v] : _progressMaxMap)
        if (k == lvl) {
            v += reward;
            return;
        }
    throw std::out_of_range("level " + std::to_string(lvl) + " is not in the progress map");
}

int LevelView::MaxProgress(int lvl) const {
    // Compares level numbers, so the order of adding does not matter: with 10, 20 and 5 points for
    // levels 1, 2 and 3, level 2 gives 30. The wide sum is clamped to 0 and the int maximum.
    long long sum = 0;
    for (auto& [k, v] : _progressMaxMap)
        if (k <= lvl) sum += v;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

void LevelView::DedugLvlProgreses() const {
    for (auto& [k, v] : _progressMaxMap)
        Game::Log::Info("Lvl: " + std::to_string(k) + " Progress: " + std::to_string(v));
}

void LevelView::OnApplicationPause(bool paused) {
    if (paused) _saveData.Invoke();
}

void LevelView::OnApplicationQuit() {
    _saveData.Invoke();
}

void LevelView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_unitSpawnPoint", _unitSpawnPoint)
        .Field("_unitRemovePoint", _unitRemovePoint)
        .Field("_garaPoint", _garaPoint)
        .Field("_carSpawnPoint", _carSpawnPoint);
}

}  // namespace Game::Level
