#pragma once
// A guest walks out of the resort; at the exit it raises ON_REMOVE and its creator lets it go.
#include "game/level/characters/guests/UnitWalkState.h"
#include "game/level/places/LevelView.h"
#include "kit/core/injection/Context.h"

namespace Game::Level::Unit {

class UnitWalkToRemoveState : public UnitWalkState {
public:
    explicit UnitWalkToRemoveState(Platform::Vector3 exitPosition) : UnitWalkState(exitPosition) {}
    // Toward the level's exit, looked up when the walk starts.
    UnitWalkToRemoveState() : UnitWalkState({}), _toExit(true) {}
    void Initialize() override;

    // Where guests leave: the level's unit spawn point (where the guest stands when the level has none).
    static Platform::Vector3 ExitPosition(const LevelView* levelView, const UnitController& unit);

protected:
    void OnReachDistance() override;

private:
    bool _removed = false;
    bool _toExit = false;
    Injection::Context* _context = nullptr;
    INJECT_FIELDS_BASE(UnitWalkState, _context)
};

}  // namespace Game::Level::Unit
