#pragma once
// One car of the car park: its figure, speeds and a small state machine (drive to a place, stand,
// drive off to the garage). Raises ON_REMOVE when it has reached the exit; ON_ARRIVE whenever a
// drive ends (the VIP's car waits for it).
#include <memory>

#include "game/core/config/GameConfig.h"
#include "game/level/characters/guests/UnitModel.h"
#include "game/level/places/parking/CarView.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "kit/core/timer/OneListener.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class CarController;

// Every car state is given its car, the level clock and the game's configuration (speeds, the
// arrival distance).
class CarState : public Game::Core::State {
protected:
    CarController* _unit = nullptr;
    Game::Core::Timer* _timer = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    INJECT_FIELDS(_unit, _timer, _config)
};

class CarController {
public:
    CarController(CarView* view, int poolIndex, Injection::Context& parent);
    ~CarController();
    CarController(const CarController&) = delete;
    CarController& operator=(const CarController&) = delete;

    CarView* View() const { return _view.Get(); }
    Unit::UnitModel Model;
    // The garage's area from check-in; -1 once the car drives off.
    int Area = 0;
    Platform::Vector3 GetPosition() const;

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        _stateManager.SwitchToState(std::move(state));
    }
    CarState* CurrentState() const { return _stateManager.Current(); }

    Game::Core::Event<CarController*> ON_REMOVE() { return Game::Core::Event<CarController*>(_onRemove); }
    void FireRemove() { _onRemove.Invoke(this); }
    Game::Core::Event<CarController*> ON_ARRIVE() { return Game::Core::Event<CarController*>(_onArrive); }
    void FireArrive() { _onArrive.Invoke(this); }

    // Forgets the figure so that Dispose leaves it to its pool.
    void ReleaseView() { _view = {}; }
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    Platform::Handle<CarView> _view;
    Game::Core::StateManager<CarState> _stateManager;
    Game::Core::OneListener<CarController*> _onRemove, _onArrive;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    bool _disposed = false;
};

}  // namespace Game::Level
