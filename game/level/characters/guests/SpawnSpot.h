#pragma once
// Where a guest (or the VIP) appears. Every one of them comes in at the level's one spawn point,
// and several are often made in the same frame (a queue filling up), so each takes the first of a
// few fixed places round that point that is on walkable ground and clear of every body already
// standing there. The order is fixed, so the same scene gives the same places.
#include <vector>

#include "platform/engine/Vector.h"

namespace Platform {
class NavGrid;
}

namespace Game::Level::Unit {

class UnitView;

// How far apart two bodies that appear stand, centre to centre.
inline constexpr float kSpawnSpacing = 0.8f;

// The first place round spawn that is walkable on grid (any place without a grid) and at least
// kSpawnSpacing from every position in standing; when every place is taken, the walkable one whose
// nearest body is farthest; spawn itself when no place is walkable.
Platform::Vector3 FreeSpawnSpot(Platform::Vector3 spawn, const std::vector<Platform::Vector3>& standing,
                                const Platform::NavGrid* grid);

// The same, clear of every active character of the scene but self, on the current grid.
Platform::Vector3 FreeSpawnSpot(Platform::Vector3 spawn, const UnitView* self);

}  // namespace Game::Level::Unit
