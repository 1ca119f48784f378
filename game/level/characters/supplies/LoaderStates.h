#pragma once
// The loader's states: deciding at load, hidden, for sale on his spot, idle at his post, at the
// supply room, asleep, and the four walks, which follow the level's grid on TICK and report the
// arrival. Every working state keeps the upgrade offer open while it lasts.
#include <functional>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/level/characters/supplies/LoaderController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class LoaderStateBase : public LoaderState {
protected:
    LoaderController* _loader = nullptr;
    GameManager* _gameManager = nullptr;
    Game::Core::Timer* _timer = nullptr;
    bool Purchasable(int progress) const;
    // Faces the room at his post, agent off, the pose of what he carries.
    void StandStill();
    INJECT_FIELDS(_loader, _gameManager, _timer)
};

class LoaderInitializeState : public LoaderStateBase {
public:
    void Initialize() override;
    void Dispose() override {}
};

class LoaderHiddenState : public LoaderStateBase {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnProgressChanged(int progress);
    void OnAreaPurchased(AreaController* area);
    bool _subscribed = false;
};

class LoaderReadyToPurchaseState : public LoaderStateBase {
public:
    void Initialize() override;
    void Dispose() override;
};

// The base of every working state: the upgrade offer is open from Initialize to Dispose.
class LoaderUpdateState : public LoaderStateBase {
public:
    void Initialize() override;
    void Dispose() override;
};

class LoaderIdleState : public LoaderUpdateState {
public:
    void Initialize() override;
};

class LoaderArrivedToUtilityState : public LoaderStateBase {
public:
    void Initialize() override;
    void Dispose() override {}
};

class LoaderWalkState : public LoaderUpdateState {
public:
    LoaderWalkState(Platform::Vector3 end, bool fallAsleep)
        : _endPosition(end), _ordered(end), _fallAsleep(fallAsleep) {}
    void Initialize() override;
    void Dispose() override;
    Platform::Vector3 EndPosition() const { return _endPosition; }
    bool IsWalkingToSleep() const { return _toSleep; }
    bool FallAsleep() const { return _fallAsleep; }

protected:
    virtual void OnTick();
    virtual void OnWalkToSleepTick();
    virtual void OnReachDistance() = 0;
    // Asleep where he stands; woken, the same order again without the sleep chance.
    virtual void LoaderSleep() {}
    virtual bool AllowStaffSleepHalfway();
    virtual float ReachDistance() const;
    // The walks to the supply room and home may turn into a walk to the sleep position.
    void CheckSleepHalfway();
    void StartWalkToSleepPos();
    void StartAgent();
    bool Reached() const;
    Platform::Vector3 _endPosition{};
    // Where he was sent; _endPosition turns into the sleep position when he dozes off on the way.
    Platform::Vector3 _ordered{};
    bool _fallAsleep = false;
    bool _toSleep = false;
    bool _straight = true;
    bool _subscribed = false;
};

class LoaderWalkToItemState : public LoaderWalkState {
public:
    using LoaderWalkState::LoaderWalkState;

protected:
    void OnReachDistance() override { _loader->FireArrivedToItem(); }
    void LoaderSleep() override;
};

class LoaderWalkToTableState : public LoaderWalkState {
public:
    using LoaderWalkState::LoaderWalkState;

protected:
    void OnReachDistance() override { _loader->FireArrivedToItem(); }
    void LoaderSleep() override;
    float ReachDistance() const override;
};

class LoaderWalkToUtilityState : public LoaderWalkState {
public:
    using LoaderWalkState::LoaderWalkState;
    void Initialize() override;

protected:
    void OnReachDistance() override { _loader->ArrivedToUtility(); }
    void LoaderSleep() override;
};

class LoaderWalkHomeState : public LoaderWalkState {
public:
    using LoaderWalkState::LoaderWalkState;
    void Initialize() override;

protected:
    void OnReachDistance() override { _loader->FireArrivedHome(); }
    void LoaderSleep() override;
};

// Asleep until the player stands on the wake-up spot long enough or uses the wake-all button.
class LoaderSleepState : public LoaderUpdateState {
public:
    explicit LoaderSleepState(std::function<void()> onWokenUp) : _onWokenUp(std::move(onWokenUp)) {}
    void Initialize() override;
    void Dispose() override;
    void OnSleepFulfill(ItemController* spot);
    void OnWakeUpImmediate();

private:
    void StopWakeSpot();
    void WakeUp();
    std::function<void()> _onWokenUp;
    bool _armed = false;
};

}  // namespace Game::Level
