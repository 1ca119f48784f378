#pragma once
// What the station modules share: the facility record of a placed station (by its number), adding a
// station's reward to the level's progress, and the search for the spot nearest the player (measured
// flat) that hands him a supply.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/level/places/LevelView.h"
#include "kit/core/Log.h"
#include "platform/engine/Vector.h"

namespace Game::Level {

template <class Config>
const Config* FindStationConfig(const std::vector<Config>& list, int number, const std::string& what) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Config& c) { return c.Number == number; });
    if (it != list.end()) return &*it;
    Game::Log::Error("[" + what + "] " + what + " " + std::to_string(number) + " has no record; skipped");
    return nullptr;
}

// A reward the level cannot take is logged and the station is built all the same.
template <class Station>
void AddStationReward(LevelView* levelView, const Station& station, const std::string& what) {
    if (!levelView) return;
    try {
        levelView->AddReward(station.Model.Area, station.GetTotalReward());
    } catch (const std::exception& e) {
        Game::Log::Error("[" + what + "] " + station.Model.ID + ": " + e.what());
    }
}

inline float HorizontalDistance(Platform::Vector3 a, Platform::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The nearest of the spots offered that lies within reach; of two as near, the first offered.
template <class Spot>
class NearestSpot {
public:
    NearestSpot(Platform::Vector3 from, float reach) : _from(from), _reach(reach) {}
    void Offer(Spot* spot) {
        const float d = HorizontalDistance(_from, spot->GetPosition());
        if (d > _reach) return;
        if (!_best || d < _bestDistance) {
            _best = spot;
            _bestDistance = d;
        }
    }
    Spot* Best() const { return _best; }

private:
    Platform::Vector3 _from;
    float _reach;
    Spot* _best = nullptr;
    float _bestDistance = 0;
};

}  // namespace Game::Level
