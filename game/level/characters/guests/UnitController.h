#pragma once
// A guest: its view, walking model and state machine, and the walk along the level's paths that
// every guest state uses. The reception creates guests and owns their road through the hotel; this
// is the part of a guest that rooms and the reception build on.
#include <memory>

#include "game/level/characters/guests/UnitModel.h"
#include "game/level/characters/guests/UnitView.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"

namespace Game::Level::Unit {

class UnitController {
public:
    UnitController(UnitView* view, Injection::Context& parent);
    virtual ~UnitController();
    UnitController(const UnitController&) = delete;
    UnitController& operator=(const UnitController&) = delete;

    UnitModel Model;
    UnitView* View() const { return _view.Get(); }
    // A guest's request for an item waits to be served.
    bool haveRequest = false;
    // The area the guest's visits are chosen in (-1 once it walks out) and its room's level, which
    // sets the chances of those visits.
    int Area = 0;
    int RoomLvl = 1;

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        stateManager.SwitchToState(std::move(state));
    }
    Game::Core::State* CurrentState() const { return stateManager.Current(); }

    // Starts walking to the point (along the level's grid); false when it cannot be reached.
    bool WalkTo(Platform::Vector3 destination);
    // The walk has ended (or none was started).
    bool HasArrived() const;
    Platform::Vector3 GetPosition() const;

    // Raised when the guest leaves the level for good.
    Game::Core::Event<UnitController*> ON_REMOVE() { return Game::Core::Event<UnitController*>(_onRemove); }
    void FireUnitRemove() { _onRemove.Invoke(this); }

    // Ends the state and removes the guest's object from the level.
    virtual void Dispose();

    Game::Core::StateManager<Game::Core::State> stateManager;

private:
    Platform::Handle<UnitView> _view;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    Game::Core::OneListener<UnitController*> _onRemove;
    bool _disposed = false;
};

}  // namespace Game::Level::Unit
