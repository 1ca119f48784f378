#pragma once
// What the guest's states at the stations share: the guest, the clock, the registry and the level's
// exit, and the walk toward a spot that each walking state ends by arriving there. A state that
// holds a station also holds its life token, and does nothing more with it once it has expired.
#include <memory>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/level/characters/guests/UnitController.h"
#include "game/level/characters/guests/UnitState.h"
#include "game/level/characters/guests/UnitWalkState.h"
#include "kit/core/injection/Context.h"
#include "kit/core/states/State.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Vector.h"

namespace Game::Level::Unit {

class UnitStationState : public UnitState {
public:
    void Initialize() override {}
    void Dispose() override {}

protected:
    // Where guests leave the level: the level view's spawn point, else the origin.
    Platform::Vector3 ExitPosition() const;
    void WalkOut();
    // Turns the guest's path agent on or off (none in tests without a scene).
    void SetAgent(bool enabled);
    void PlaceBody(Platform::Vector3 position, float yaw);
    void PlayAnimation(AnimationType type);

    Injection::Context* _context = nullptr;
    INJECT_FIELDS_BASE(UnitState, _context)
};

// The walk to a station's spot: the guests' shared walk (on the level's grid, straight when walled
// in), ending once by arriving there instead of idling.
class UnitStationWalkState : public UnitWalkState {
public:
    explicit UnitStationWalkState(Platform::Vector3 target) : UnitWalkState(target) {}

protected:
    virtual void OnArrived() = 0;
    void OnReachDistance() override;
    Platform::Vector3 Target() const { return _endPosition; }
    // Out of the resort, toward the level's exit.
    void WalkOut();

private:
    bool _arrived = false;
};

}  // namespace Game::Level::Unit
