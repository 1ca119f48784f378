#pragma once
// One carried supply item: its kind, its pooled view and a two-state machine (idle, or flying to a
// point for a fixed time). The supply module stacks, moves and removes it.
#include <memory>

#include "game/core/data/InventoryType.h"
#include "game/level/characters/supplies/InventoryView.h"
#include "kit/core/IDisposable.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "kit/core/timer/OneListener.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class InventoryController;

class InventoryState : public Game::Core::State {
protected:
    InventoryController* _inventory = nullptr;
    INJECT_FIELDS(_inventory)
};

class InventoryIdleState : public InventoryState {
public:
    void Initialize() override {}
    void Dispose() override {}
};

// Straight to the end in flyTime seconds; raises ON_FLY_END on every frame it is there, so each
// listener removes itself first.
class InventoryFlyState : public InventoryState {
public:
    InventoryFlyState(Platform::Vector3 end, float flyTime) : _endPosition(end), _flyTime(flyTime) {}
    void Initialize() override;
    void Dispose() override;

private:
    void OnTICK();
    Game::Core::Timer* _timer = nullptr;
    Platform::Vector3 _endPosition{};
    Platform::Vector3 _startPosition{};
    float _flyTime = 0.3f;
    float _timeElapsed = 0;
    bool _subscribed = false;

protected:
    INJECT_FIELDS(_inventory, _timer)
};

class InventoryController : public Game::Core::IDisposable {
public:
    using InventoryEvent = Game::Core::Event<InventoryController*>;

    InventoryController(InventoryView* view, Game::Config::InventoryType type, Injection::Context& parent);
    ~InventoryController() override;
    InventoryController(const InventoryController&) = delete;
    InventoryController& operator=(const InventoryController&) = delete;

    InventoryEvent ON_FLY_END() { return InventoryEvent(_onFlyEnd); }
    InventoryEvent ON_REMOVE() { return InventoryEvent(_onRemove); }

    Game::Config::InventoryType Type() const { return _type; }
    // Empty once the pooled object is gone.
    InventoryView* View() const { return _view.Get(); }
    InventoryState* CurrentState() const { return _stateManager.Current(); }

    void Idle();
    void Fly(Platform::Vector3 end, float flyTime);
    void FireFlyEnd() { _onFlyEnd.Invoke(this); }
    void FireRemove() { _onRemove.Invoke(this); }
    bool IsDisposed() const { return _disposed; }
    void Dispose() override;

private:
    Game::Core::OneListener<InventoryController*> _onFlyEnd, _onRemove;
    Game::Config::InventoryType _type;
    Platform::Handle<InventoryView> _view;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    Game::Core::StateManager<InventoryState> _stateManager;
    bool _disposed = false;
};

}  // namespace Game::Level
