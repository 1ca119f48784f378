#pragma once
// What the guest's states at the stations share: the guest, the clock, the registry and the level's
// exit, and the walk toward a point that each walking state ends by arriving somewhere. A state that
// holds a station also holds its life token, and does nothing more with it once it has expired.
#include <memory>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/level/characters/guests/UnitController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/states/State.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Vector.h"

namespace Game::Level::Unit {

class UnitStationState : public Game::Core::State {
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

    UnitController* _unit = nullptr;
    Game::Core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    Injection::Context* _context = nullptr;
    INJECT_FIELDS(_unit, _timer, _gameManager, _config, _context)
};

// Walks to a point on every TICK until the guest is there, then calls OnArrived once.
class UnitStationWalkState : public UnitStationState {
public:
    explicit UnitStationWalkState(Platform::Vector3 target) : _target(target) {}
    void Initialize() override;
    void Dispose() override;

protected:
    virtual void OnArrived() = 0;
    // Every frame of the walk, before the arrival check.
    virtual void OnWalkTick() {}
    Platform::Vector3 Target() const { return _target; }
    void SetTarget(Platform::Vector3 target) { _target = target; }

private:
    void OnTick();
    Platform::Vector3 _target;
    bool _arrived = false;
};

}  // namespace Game::Level::Unit
