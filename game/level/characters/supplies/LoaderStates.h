#pragma once
// The loader's states: deciding at load, hidden, for sale on his spot, idle at his post, at the
// supply room, asleep, and the four walks, which follow the level's grid on TICK and report the
// arrival. Every working state keeps the upgrade offer open while it lasts.
#include <functional>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/level/characters/staff/StaffWalkState.h"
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

class LoaderWalkState : public StaffWalkState<LoaderUpdateState> {
public:
    LoaderWalkState(Platform::Vector3 end, bool fallAsleep)
        : StaffWalkState(end), _ordered(end), _fallAsleep(fallAsleep) {}
    void Initialize() override;
    bool FallAsleep() const { return _fallAsleep; }

protected:
    Platform::NavMeshAgent* WalkAgent() const override;
    float WalkSpeed() const override { return _loader->GetSpeedBuffCheck(); }
    Platform::Vector3 WalkerPosition() const override { return _loader->GetPosition(); }
    Platform::Transform* SleepPosition() const override;
    void BeginWalk() override;
    // He walks and his mover turns the way he goes.
    void StepStraight(float deltaTime) override;
    bool WithinReach() const override;
    void OnWalkToSleepTick() override { LoaderSleep(); }
    // Asleep where he stands; woken, the same order again without the sleep chance.
    virtual void LoaderSleep() {}
    virtual bool AllowStaffSleepHalfway();
    virtual float ReachDistance() const;
    // The walks to the supply room and home may turn into a walk to the sleep position.
    void CheckSleepHalfway();
    // Where he was sent; _endPosition turns into the sleep position when he dozes off on the way.
    Platform::Vector3 _ordered{};
    bool _fallAsleep = false;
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
