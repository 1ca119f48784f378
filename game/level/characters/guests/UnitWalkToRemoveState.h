#pragma once
// A guest walks out of the resort; at the exit it raises ON_REMOVE and its creator lets it go.
#include "game/level/characters/guests/UnitWalkState.h"
#include "game/level/places/LevelView.h"

namespace Game::Level::Unit {

class UnitWalkToRemoveState : public UnitWalkState {
public:
    explicit UnitWalkToRemoveState(Platform::Vector3 exitPosition) : UnitWalkState(exitPosition) {}
    void Initialize() override;

    // Where guests leave: the level's unit spawn point (where the guest stands when the level has none).
    static Platform::Vector3 ExitPosition(const LevelView* levelView, const UnitController& unit);
    // Sends the guest into the place's walking state; false when the place takes no guest this way.
    // The station states hook in here as the stations land; until then every guest walks out.
    static bool TrySendToStation(UnitController& unit, EntityController& place);

protected:
    void OnReachDistance() override;

private:
    bool _removed = false;
};

}  // namespace Game::Level::Unit
