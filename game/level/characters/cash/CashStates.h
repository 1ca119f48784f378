#pragma once
// The motions of a cash note. Each flight moves the note on TICK and drops its listener in Dispose,
// so a note that is sent elsewhere or taken back by the pool never moves again.
#include <functional>

#include "game/core/level/GameManager.h"
#include "game/level/characters/cash/CashController.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace Game::Level {

// Where notes fly to on the player: his aim point, or above his position when he has no view.
Platform::Vector3 PlayerAimPosition(const GameManager* gameManager);

class CashIdleState : public CashState {
public:
    void Initialize() override {}
    void Dispose() override {}
};

// A VIP's dropped note: a 1 s jump to the floor while it turns, then idle and the callback.
class CashFlyToFloorState : public CashState {
public:
    CashFlyToFloorState(Platform::Vector3 end, std::function<void()> onComplete)
        : _endPosition(end), ON_COMPLETE(std::move(onComplete)) {}
    void Initialize() override;
    void Dispose() override;

private:
    void OnTICK();
    Game::Core::Timer* _timer = nullptr;
    Platform::Vector3 _startPosition{};
    Platform::Vector3 _endPosition{};
    std::function<void()> ON_COMPLETE;
    float _timeElapsed = 0;
    bool _subscribed = false;

protected:
    INJECT_FIELDS(_cash, _timer)
};

class CashFlyToPositionState : public CashState {
public:
    explicit CashFlyToPositionState(Platform::Vector3 end) : _endPosition(end) {}
    void Initialize() override;
    void Dispose() override;

protected:
    virtual void OnTICK();
    virtual void OnEnd() = 0;
    void RemoveTick();

    Game::Core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    Platform::Vector3 _startPosition{};
    Platform::Vector3 _endPosition{};
    float _distanceToPlayer = 0;
    float _timeElapsed = 0;
    bool _subscribed = false;

    INJECT_FIELDS(_cash, _timer, _gameManager)
};

class CashFlyToPileState : public CashFlyToPositionState {
public:
    static constexpr float kFlyDistance = 7;
    // Neat pile: to its pack place.
    explicit CashFlyToPileState(Platform::Vector3 end) : CashFlyToPositionState(end) {}
    // Messy pile: thrown along the direction.
    explicit CashFlyToPileState(Platform::Transform* flyDirection);

protected:
    void OnTICK() override;
    void OnEnd() override;

private:
    bool _messy = false;
    float _forceTimer = 0;
    Platform::Handle<Platform::Transform> _flyDirection;
};

// A payment note: a short hop from the player to the place being paid, then back to the pool.
class CashFlyToRemoveState : public CashFlyToPositionState {
public:
    explicit CashFlyToRemoveState(Platform::Vector3 end) : CashFlyToPositionState(end) {}
    void Initialize() override;

protected:
    void OnTICK() override;
    void OnEnd() override;

private:
    Platform::Vector3 _rotateAngle{};
    Platform::Vector3 _initialScale{1, 1, 1};
    Platform::Vector3 _hopStart{};
    float _jumpHeight = 1;
    bool _hopping = false;
    float _hopElapsed = 0;
};

class CashFlyToPlayerState : public CashState {
public:
    static constexpr float kMaxFlyDistance = 15;
    explicit CashFlyToPlayerState(float delay) : _delay(delay) {}
    void Initialize() override;
    void Dispose() override;

private:
    void OnTICK();
    GameManager* _gameManager = nullptr;
    Game::Core::Timer* _timer = nullptr;
    float _timeElapsed = 0;
    float _delay = 0;
    Platform::Quaternion _initialRotation{};
    Platform::Vector3 _initialScale{1, 1, 1};
    Platform::Vector3 _startPosition{};
    Platform::Vector3 _blowUpPosition{};
    Platform::Vector3 _spinSpeed{};
    bool _subscribed = false;

protected:
    INJECT_FIELDS(_cash, _gameManager, _timer)
};

}  // namespace Game::Level
