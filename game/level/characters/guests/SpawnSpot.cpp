#include "game/level/characters/guests/SpawnSpot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "game/level/characters/guests/UnitView.h"
#include "platform/engine/GameObject.h"
#include "platform/navigation/NavGrid.h"

namespace Game::Level::Unit {

namespace {

// The places round the spawn point in the order they are taken, in spacings: the spawn point,
// then across the path, then a step in (toward the hotel), then a step out.
constexpr std::array<std::array<float, 2>, 13> kOffsets{{
    {0, 0},
    {-1, 0},
    {1, 0},
    {0, 1},
    {-1, 1},
    {1, 1},
    {-2, 0},
    {2, 0},
    {0, -1},
    {-1, -1},
    {1, -1},
    {-2, 1},
    {2, 1},
}};

float Flat(Platform::Vector3 a, Platform::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

Platform::Vector3 FreeSpawnSpot(Platform::Vector3 spawn, const std::vector<Platform::Vector3>& standing,
                                const Platform::NavGrid* grid) {
    Platform::Vector3 best = spawn;
    float bestGap = -1;
    for (const auto& [dx, dz] : kOffsets) {
        const Platform::Vector3 spot{spawn.x + dx * kSpawnSpacing, spawn.y, spawn.z + dz * kSpawnSpacing};
        if (grid && !grid->IsWalkable(spot)) continue;
        float gap = std::numeric_limits<float>::max();
        for (const auto& body : standing) gap = std::min(gap, Flat(spot, body));
        if (gap >= kSpawnSpacing) return spot;
        if (gap > bestGap) {
            bestGap = gap;
            best = spot;
        }
    }
    return best;
}

Platform::Vector3 FreeSpawnSpot(Platform::Vector3 spawn, const UnitView* self) {
    std::vector<Platform::Vector3> standing;
    for (auto* unit : Platform::FindObjectsOfType<UnitView>())
        if (unit != self && unit->isActiveAndEnabled()) standing.push_back(unit->transform()->position());
    return FreeSpawnSpot(spawn, standing, Platform::NavGrid::Current());
}

}  // namespace Game::Level::Unit
