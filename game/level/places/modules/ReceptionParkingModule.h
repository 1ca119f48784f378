#pragma once
// The car park and its cars. Once the first garage is bought, cars come in waves: a wave fills the
// car queue once and lasts a fixed number of check-ins, done by the player on the desk spot or by
// the car park's receptionists. Each check-in opens the first garage's door, pays the garage's fee
// into the car park's cash and sends the front car through the door, where it leaves the level.
// The time since the last wave is kept under "ParkingTimer" when the app pauses or quits.
#include <memory>
#include <utility>
#include <vector>

#include "game/core/config/FacilityConfigs.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/level/characters/guests/UnitController.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/modules/ReceptionParkingModuleView.h"
#include "game/level/places/parking/CarController.h"
#include "game/level/places/parking/GaraController.h"
#include "game/level/places/parking/ParkingWaves.h"
#include "game/level/places/parking/ReceptionParkingController.h"
#include "kit/core/Observable.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class ReceptionParkingModule : public Module<ReceptionParkingModuleView>, public ::Core::IObserver {
public:
    explicit ReceptionParkingModule(ReceptionParkingModuleView* view) : Module(view) {}
    ~ReceptionParkingModule() override;
    void Initialize() override;
    void Dispose() override;
    ReceptionParkingModuleView* View() const { return _view; }

    ReceptionParkingController* Reception() const { return _reception.get(); }
    GaraController* Garage() const { return _garaController; }
    const std::vector<std::unique_ptr<CarController>>& Cars() const { return _cars; }
    const std::vector<std::unique_ptr<Unit::UnitController>>& Customers() const { return _customers; }
    const ParkingWaves& Waves() const { return _waves; }
    // The garage each open desk spot has been given for its check-in (none while no check-in is offered).
    const std::vector<std::pair<ItemController*, GaraController*>>& ItemsMap() const { return _itemsMap; }
    int CheckIns() const { return _checkIns; }
    int CarsCreated() const { return _carsCreated; }
    int CarsRemoved() const { return _carsRemoved; }
    int Receptionists() const { return static_cast<int>(_receptionistMap.size()); }

    // A car that is not part of a wave (the VIP's): it appears at the car spawn point and drives to
    // the destination, raising its ON_ARRIVE there. Sent on with CarMoveToRemoveState, it leaves like
    // any car. None when the level has no car figures.
    CarController* CreateVisitorCar(Platform::Vector3 destination);

    void OnTick();
    void SaveData();
    void OnObjectChanged(::Core::IObservable* observable) override;

private:
    bool IsBar() const;
    void UpdateReceptionistsCount();
    void CreateReceptionist(ItemController* spot);
    // A wave's start: every empty place of the route gets a new car (or, at a bar, a walking customer).
    void AddCustomerCarToLine();
    void AddCustomerBarToLine();
    CarController* CreateCustomerCar(Platform::Vector3 destination);
    void CreateCustomerBar(LineController::Place& place);
    void OnItemFinished(ItemController* spot);
    void OnCustomerCarWalkIn(GaraController* gara);
    void OnCustomerBarWalkIn(GaraController* gara);
    void PayFee(GaraController* gara, Platform::Vector3 from);
    void OnCustomerCarRemove(CarController* car);
    void OnCustomerBarRemove(Unit::UnitController* guest);
    Platform::Vector3 SpawnPoint() const;
    Platform::Vector3 ExitPoint() const;
    GaraController*& GaraOf(const ItemController* spot);
    Unit::UnitController* ReceptionistOf(const ItemController* spot) const;

    Game::Core::Timer* _timer = nullptr;
    Injection::Context* _context = nullptr;
    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;

    std::unique_ptr<ReceptionParkingController> _reception;
    std::vector<std::pair<ItemController*, GaraController*>> _itemsMap;
    std::vector<std::pair<ItemController*, std::unique_ptr<Unit::UnitController>>> _receptionistMap;
    std::vector<std::unique_ptr<CarController>> _cars;
    std::vector<std::unique_ptr<Unit::UnitController>> _customers;
    // Cars and guests let go this frame: freed on the next tick, not from inside their own call.
    std::vector<std::unique_ptr<CarController>> _removedCars;
    std::vector<std::unique_ptr<Unit::UnitController>> _removedCustomers;
    Game::Config::ReceptionConfig _config;
    Game::Config::ParkingConfig _parkingConfig;
    GaraController* _garaController = nullptr;
    ParkingWaves _waves;
    int _receptionLvl = 0;
    // Seconds until the garage door closes again; counted on the level's clock so it ends with it.
    float _doorTimer = -1;
    int _checkIns = 0;
    int _carsCreated = 0;
    int _carsRemoved = 0;
    bool _initialized = false;
    bool _disposed = false;

    INJECT_FIELDS(_timer, _context, _gameManager, _levelView)
};

}  // namespace Game::Level
