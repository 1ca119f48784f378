#pragma once
// The car's states: standing still, driving to a point (and standing there on arrival), and driving
// off to the garage (leaving the level on arrival).
#include "game/core/config/GameConfig.h"
#include "game/level/places/parking/CarController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class CarIdleState : public CarState {
public:
    void Initialize() override;
    void Dispose() override {}
};

class CarMoveState : public CarState {
public:
    explicit CarMoveState(Platform::Vector3 endPosition) : _endPosition(endPosition) {}
    void Initialize() override;
    void Dispose() override;
    Platform::Vector3 EndPosition() const { return _endPosition; }

    void OnTick();

protected:
    virtual void OnArrive();
    Platform::Vector3 _endPosition;
};

class CarMoveToRemoveState : public CarMoveState {
public:
    using CarMoveState::CarMoveState;
    void Initialize() override;

protected:
    void OnArrive() override;
};

}  // namespace Game::Level
