#pragma once
// The car park's desk: exists from the start of every world, upgraded in levels like the reception
// (each adds receptionists who check cars in by themselves and sets the cap of its cash). One route
// for its queue, kept both as a car queue and as a guest queue (a car park run as a bar).
#include <functional>
#include <memory>
#include <vector>

#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/ItemReceptionController.h"
#include "game/level/places/parking/LineCarController.h"
#include "game/level/places/parking/ReceptionParkingView.h"
#include "game/level/places/reception/LineController.h"
#include "game/level/places/reception/ReceptionModel.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"

namespace Game::Level {

class CarController;
class ReceptionParkingController;

// Every state of the car park's desk is given the desk.
class ReceptionParkingState : public Game::Core::State {
protected:
    ReceptionParkingController* _reception = nullptr;
    INJECT_FIELDS(_reception)
};

class ReceptionParkingController : public EntityController {
public:
    ReceptionParkingController(ReceptionParkingView* view, const Game::Config::ReceptionConfig& config,
                               Injection::Context& parent);
    ~ReceptionParkingController() override;

    ReceptionParkingView* View() const { return _view.Get(); }
    // The desk's reception model under the base's name; through EntityController the same object.
    ReceptionModel& Model;
    const Game::Config::ReceptionConfig& Config() const { return _config; }
    const std::vector<std::unique_ptr<ItemReceptionController>>& Items() const { return _items; }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    ItemController* ItemCashPile() const { return _itemCashPile.get(); }
    LineCarController& LineCar() { return _lineCar; }
    LineController& Line() { return _line; }
    Platform::Vector3 GetPosition() const override;
    void CollectCashPiles(std::vector<CashPileBinding>& out) override;
    // Starts the upgrade state (after the module has set the registry's car park).
    void Initialize();
    void Dispose() override;

    // A car outside the waves (the VIP may arrive by one), set by the car park module: it appears at
    // the car spawn point and drives to the destination (ON_ARRIVE there); sent on with
    // CarMoveToRemoveState it leaves like any car. Empty before the module runs; none without figures.
    std::function<CarController*(Platform::Vector3 destination)> CreateVisitorCar;

    ReceptionParkingState* CurrentState() const { return _stateManager.Current(); }

private:
    ReceptionModel* _model;
    Game::Core::StateManager<ReceptionParkingState> _stateManager;
    Game::Config::ReceptionConfig _config;
    Platform::Handle<ReceptionParkingView> _view;
    std::vector<std::unique_ptr<ItemReceptionController>> _items;
    std::unique_ptr<ItemController> _itemCashPile;
    std::unique_ptr<ItemController> _itemBuyUpdate;
    LineController _line{std::vector<Platform::Vector3>{}};
    LineCarController _lineCar{std::vector<Platform::Vector3>{}};
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    bool _disposed = false;
};

}  // namespace Game::Level
