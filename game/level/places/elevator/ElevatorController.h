#pragma once
// The way on to the other worlds: invisible until its area is bought, a locked shell until the
// hotel level reaches its target, then bought in cash steps (or with gems); bought, it opens its
// doors to a nearby player and its spot opens the world map. With no scene for the next world it
// stays a closed shell.
#include <memory>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/elevator/ElevatorModel.h"
#include "game/level/places/elevator/ElevatorView.h"
#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class AreaController;

class ElevatorController;

// Every elevator state is given its elevator and the level clock.
class ElevatorState : public Game::Core::State {
protected:
    ElevatorController* _elevator = nullptr;
    Game::Core::Timer* _timer = nullptr;
    INJECT_FIELDS(_elevator, _timer)
};

class ElevatorController : public EntityController {
public:
    ElevatorController(ElevatorView* view, Injection::Context& context);
    ~ElevatorController() override;

    void Initialize();
    void Dispose() override;

    ElevatorView* View() const { return _view.Get(); }
    // The elevator's own model under the base's name; through EntityController the same object.
    ElevatorModel& Model;
    ItemController* ShowHudItem() const { return _showHudItem.get(); }
    ItemController* BuyUpdateItem() const { return _buyUpdateItem.get(); }
    AreaController* Area = nullptr;
    Platform::Transform* Transform() const override;
    Platform::Vector3 GetPosition() const override;

    static bool IsPurchasable(int level, int target) { return level >= target; }

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        _stateManager.SwitchToState(std::move(state));
    }
    ElevatorState* CurrentState() const { return _stateManager.Current(); }

private:
    ElevatorModel* _model;
    Platform::Handle<ElevatorView> _view;
    Game::Core::StateManager<ElevatorState> _stateManager;
    std::unique_ptr<ItemController> _showHudItem;
    std::unique_ptr<ItemController> _buyUpdateItem;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    bool _disposed = false;
};

}  // namespace Game::Level
