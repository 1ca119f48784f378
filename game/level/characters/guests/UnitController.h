#pragma once
// A guest: its view, walking model and state machine, and the walk along the level's paths that
// every guest state uses. The reception creates guests and owns their road through the hotel; this
// is the part of a guest that rooms and the reception build on.
#include <memory>

#include "game/core/data/InventoryType.h"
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
    // A pooled figure: the look index names the pool the figure goes back to.
    UnitController(UnitView* view, int lookIndex, Injection::Context& parent);
    virtual ~UnitController();
    UnitController(const UnitController&) = delete;
    UnitController& operator=(const UnitController&) = delete;

    UnitModel Model;
    UnitView* View() const { return _view.Get(); }
    // A guest's request for an item waits to be served.
    bool haveRequest = false;
    // The pool of the figure's look.
    int LookIndex = 0;
    // The area of the guest's room (0 while it queues at the reception, -1 once it walks out) and its
    // room's level counted from 1, which weighs the guest's visits to the stations.
    int Area = 0;
    int RoomLvl = 1;
    bool IsSleeping = false;
    // Turns the guest back to the facing its view kept when it turned to its request.
    void RestoreInitialAngle();
    // The item asked for in the bubble over the guest's head; None when no bubble shows.
    Game::Config::InventoryType Emote = Game::Config::InventoryType::None;
    void ShowEmote(Game::Config::InventoryType type);
    void HideEmote();
    // Counts state switches: a watcher sees how long the guest has stayed in one state.
    int StateSwitches() const { return _stateSwitches; }
    // Empty once the guest is disposed: late continuations of its states check it.
    std::weak_ptr<void> Alive() const { return _alive; }

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        ++_stateSwitches;
        _stateManager.SwitchToState(std::move(state));
    }
    Game::Core::State* CurrentState() const { return _stateManager.Current(); }

    // Starts walking to the point (along the level's grid); false when it cannot be reached.
    bool WalkTo(Platform::Vector3 destination);
    // The walk has ended (or none was started).
    bool HasArrived() const;
    Platform::Vector3 GetPosition() const;

    // Raised when the guest leaves the level for good.
    Game::Core::Event<UnitController*> ON_REMOVE() { return Game::Core::Event<UnitController*>(_onRemove); }
    void FireUnitRemove() { _onRemove.Invoke(this); }
    // Raised when the guest leaves its queue for its room.
    Game::Core::Event<UnitController*> ON_REMOVE_FROM_LINE() {
        return Game::Core::Event<UnitController*>(_onRemoveFromLine);
    }
    void FireUnitRemoveFromLine() { _onRemoveFromLine.Invoke(this); }
    bool IsDisposed() const { return _disposed; }
    // Forgets the figure so that Dispose leaves it to its pool.
    void ReleaseView();

    // Ends the state and removes the guest's object from the level.
    virtual void Dispose();

protected:
    Game::Core::StateManager<Game::Core::State> _stateManager;

public:
private:
    Platform::Handle<UnitView> _view;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    Game::Core::OneListener<UnitController*> _onRemove, _onRemoveFromLine;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    int _stateSwitches = 0;
    bool _disposed = false;
};

}  // namespace Game::Level::Unit
