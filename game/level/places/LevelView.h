#pragma once
// The root view of a world scene: the level modules' views sit on it or below it, with the points
// where guests and cars come and go, and the progress map that the hotel level is measured by.
#include <stdexcept>
#include <utility>
#include <vector>

#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

class LevelView : public Platform::MonoBehaviour {
public:
    // The view of type V on this object or below it (inactive ones included), none when absent.
    template <class V>
    V* GetView() const {
        return GetComponentInChildren<V>(true);
    }

    Platform::Transform* UnitSpawnPoint() const { return _unitSpawnPoint.Get(); }
    Platform::Transform* UnitRemovePoint() const { return _unitRemovePoint.Get(); }
    Platform::Transform* GaraPoint() const { return _garaPoint.Get(); }
    Platform::Transform* CarSpawnPoint() const { return _carSpawnPoint.Get(); }

    // Adds a hotel level with no points yet; a level already present is a caller error.
    void AddLvl(int lvl);
    // Adds points to a level added before; an absent level is a caller error.
    void AddReward(int lvl, int reward);
    // The progress at which hotel level lvl is complete: the points of every level up to it.
    int MaxProgress(int lvl) const;
    // The number of levels in the map plus one.
    int MaxLevels() const { return static_cast<int>(_progressMaxMap.size()) + 1; }
    void ClearProgressMap() { _progressMaxMap.clear(); }
    void DedugLvlProgreses() const;
    // Levels in the order they were added, with their points.
    const std::vector<std::pair<int, int>>& ProgressMap() const { return _progressMaxMap; }

    Game::Core::Event<> SAVE_DATA() { return Game::Core::Event<>(_saveData); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::Transform> _unitSpawnPoint, _unitRemovePoint, _garaPoint, _carSpawnPoint;
    Game::Core::OneListener<> _saveData;
    std::vector<std::pair<int, int>> _progressMaxMap;
};

}  // namespace Game::Level
