#pragma once
// The loader's states: deciding at load, hidden, for sale on his spot, idle at his post, at the
// supply room, and the four walks, which move him on TICK and report the arrival.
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

private:
    void OnPlayerOnItem(ItemController* spot);
    bool _isPlaySFX = false;
    bool _purchased = false;
    bool _subscribed = false;
};

class LoaderIdleState : public LoaderStateBase {
public:
    void Initialize() override;
    void Dispose() override {}
};

class LoaderArrivedToUtilityState : public LoaderStateBase {
public:
    void Initialize() override;
    void Dispose() override {}
};

class LoaderWalkState : public LoaderStateBase {
public:
    LoaderWalkState(Platform::Vector3 end, bool fallAsleep) : _endPosition(end), _fallAsleep(fallAsleep) {}
    void Initialize() override;
    void Dispose() override;

protected:
    virtual void OnReachDistance() = 0;
    virtual float ReachDistance() const;
    void OnTick();
    Platform::Vector3 _endPosition{};
    bool _fallAsleep = false;
    bool _subscribed = false;
};

class LoaderWalkToItemState : public LoaderWalkState {
public:
    using LoaderWalkState::LoaderWalkState;

protected:
    void OnReachDistance() override { _loader->FireArrivedToItem(); }
};

class LoaderWalkToTableState : public LoaderWalkState {
public:
    using LoaderWalkState::LoaderWalkState;

protected:
    void OnReachDistance() override { _loader->FireArrivedToItem(); }
    float ReachDistance() const override;
};

class LoaderWalkToUtilityState : public LoaderWalkState {
public:
    using LoaderWalkState::LoaderWalkState;

protected:
    void OnReachDistance() override { _loader->ArrivedToUtility(); }
};

class LoaderWalkHomeState : public LoaderWalkState {
public:
    using LoaderWalkState::LoaderWalkState;

protected:
    void OnReachDistance() override { _loader->FireArrivedHome(); }
};

}  // namespace Game::Level
