/*
 * Runs the car park's desks, or a bar's when the view's type says so. Waves fill the queue with
 * cars or bar customers; once the garage is bought, a free desk is offered a check-in, and its end
 * opens the garage door, sends the front customer to the exit and pays the fee. A garage stored
 * beside a spot in _itemsMap marks a running check-in, and _waves decides when to spawn and when
 * to offer. Customers that leave are kept until the next tick, because their removal is reported
 * from inside their own call.
 */
#include "game/level/places/modules/ReceptionParkingModule.h"

#include <algorithm>

#include "game/level/characters/guests/UnitReceptionState.h"
#include "game/level/characters/guests/UnitWalkState.h"
#include "game/level/characters/guests/UnitWalkToRemoveState.h"
#include "game/level/places/parking/CarStates.h"
#include "game/level/places/reception/ReceptionDesks.h"
#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RunSummary.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

ReceptionParkingModule::~ReceptionParkingModule() {
    Dispose();
}

// A missing view or car park ends the set-up early and leaves _initialized false, so Dispose has
// nothing to undo. A missing garage does not: the desks are still set up, but OnTick then offers
// no check-ins.
void ReceptionParkingModule::Initialize() {
    if (!_view) {
        Game::Log::Error("[ReceptionParkingModule] The level has no ReceptionParkingModuleView; no car park");
        return;
    }
    if (!_view->IsInitialized()) _view->Init();
    ReceptionParkingView* parkingView = _view->GetReceptionParkingView();
    if (!parkingView) {
        Game::Log::Error("[ReceptionParkingModule] The layout has no car park; no cars come");
        return;
    }
    const int world = _gameManager->Model->Hotel;
    // The world's second reception record is the car park's.
    auto facilities = Game::Config::WorldFacilities::Load(world);
    if (facilities && facilities->Receptions.size() > 1) {
        _config = facilities->Receptions[1];
    } else {
        Game::Log::Error("[ReceptionParkingModule] World " + std::to_string(world) +
                         " has no car park record; level 0 only");
        // Duration is the length of a check-in and TimeWait the time the door stays open after
        // one, so both need a usable value when there is no record.
        _config.Duration = 1.5f;
        _config.TimeWait = 3;
    }
    if (_config.Lvls.empty()) _config.Lvls.push_back({});
    parkingView->SetConfig(_config);
    _reception = std::make_unique<ReceptionParkingController>(parkingView, _config, *_context);
    _gameManager->ReceptionParking = _reception.get();
    _gameManager->Entities.push_back(_reception.get());
    _receptionLvl = _reception->Model.Lvl;
    UpdateReceptionistsCount();
    _reception->Model.AddObserver(this);
    _timer->TICK() += {this, &ReceptionParkingModule::OnTick};
    if (_levelView) _levelView->SAVE_DATA() += {this, &ReceptionParkingModule::SaveData};
    // The garage is looked up once and the first one is used, so it must be in Garas before this
    // module is initialized.
    _garaController = _gameManager->Garas.empty() ? nullptr : _gameManager->Garas.front();
    if (_garaController)
        _parkingConfig = _garaController->Config();
    else
        Game::Log::Error("[ReceptionParkingModule] World " + std::to_string(world) +
                         " has no garage; no cars come");
    // The waves pick up from the saved progress, the value that SaveData writes from
    // TimerSpawnCar.
    _waves.Initialize(_parkingConfig, _config, _gameManager->Model->LoadProgressParking());
    _reception->CreateVisitorCar = [this](Platform::Vector3 to) { return CreateVisitorCar(to); };
    _reception->Initialize();
    _initialized = true;
}

// Chooses between the two kinds of customer for the whole module: bar customers use Line(), cars
// use LineCar(). Without a view it counts as a car park.
bool ReceptionParkingModule::IsBar() const {
    auto* v = _reception ? _reception->View() : nullptr;
    return v && v->Type() == Orl::EntityType::Bartender;
}

// The caller clears the check-in through the returned reference. An unknown spot gets a dummy slot
// that is reset on each call.
GaraController*& ReceptionParkingModule::GaraOf(const ItemController* spot) {
    for (auto& entry : _itemsMap)
        if (entry.first == spot) return entry.second;
    static GaraController* none;
    none = nullptr;
    return none;
}

Unit::UnitController* ReceptionParkingModule::ReceptionistOf(const ItemController* spot) const {
    for (auto& [s, unit] : _receptionistMap)
        if (s == spot) return unit.get();
    return nullptr;
}

// Adds what the current level calls for and skips spots and desks that already have an entry, so
// it can run after each upgrade.
void ReceptionParkingModule::UpdateReceptionistsCount() {
    auto& model = _reception->Model;
    const auto& items = _reception->Items();
    const int n = static_cast<int>(items.size());
    ReceptionDesks::FitReceptionists(model, n);
    for (int i = 0; i < model.ItemsToShow; ++i) {
        ItemController* spot = items[static_cast<std::size_t>(i)].get();
        if (std::any_of(_itemsMap.begin(), _itemsMap.end(), [&](auto& e) { return e.first == spot; }))
            continue;
        _itemsMap.emplace_back(spot, nullptr);
    }
    for (int i = 0; i < model.ReceptionistCount && i < model.ItemsToShow; ++i) {
        ItemController* spot = items[static_cast<std::size_t>(i)].get();
        if (ReceptionistOf(spot)) continue;
        _gameManager->RemoveItem(spot);
        CreateReceptionist(spot);
    }
}

void ReceptionParkingModule::CreateReceptionist(ItemController* spot) {
    auto* pool = _view->Receptionist();
    auto* figure = pool ? pool->Get<Unit::UnitView>() : nullptr;
    if (!figure) {
        Game::Log::Error("[ReceptionParkingModule] No receptionist figure; the desk stays with the player");
        return;
    }
    auto unit = std::make_unique<Unit::UnitController>(figure, 0, *_context);
    // The reception point sets both place and direction; without one the figure stands on the spot
    // and keeps its own rotation.
    auto* point = _reception->View() ? _reception->View()->ReceptionPoint() : nullptr;
    figure->transform()->SetPosition(point ? point->position() : spot->GetPosition());
    if (point) figure->transform()->SetRotation(point->rotation());
    unit->SwitchToState(std::make_unique<Unit::UnitReceptionState>());
    _receptionistMap.emplace_back(spot, std::move(unit));
}

Platform::Vector3 ReceptionParkingModule::SpawnPoint() const {
    if (_levelView && _levelView->CarSpawnPoint()) return _levelView->CarSpawnPoint()->position();
    return _reception ? _reception->GetPosition() : Platform::Vector3{};
}

// Falls back from the level's garage point to the garage itself, and then to the spawn point, so a
// leaving customer still gets a target.
Platform::Vector3 ReceptionParkingModule::ExitPoint() const {
    if (_levelView && _levelView->GaraPoint()) return _levelView->GaraPoint()->position();
    return _garaController ? _garaController->GetPosition() : SpawnPoint();
}

// Fills the empty places and leaves waiting cars alone. When no car could be made the place stays
// null and is tried again with the next wave.
void ReceptionParkingModule::AddCustomerCarToLine() {
    for (auto& place : _reception->LineCar().PlaceUnitMap())
        if (!place.car) place.car = CreateCustomerCar(place.Position());
}

void ReceptionParkingModule::AddCustomerBarToLine() {
    for (auto& place : _reception->Line().PlaceUnitMap())
        if (!place.unit) CreateCustomerBar(place);
}

CarController* ReceptionParkingModule::CreateCustomerCar(Platform::Vector3 destination) {
    const auto pools = _view->Cars();
    if (pools.empty()) {
        Game::Log::Error("[ReceptionParkingModule] No car figures; the car queue stays empty");
        return nullptr;
    }
    const int index = Platform::Random::Range(0, static_cast<int>(pools.size()));
    auto* figure = pools[static_cast<std::size_t>(index)]->Get<CarView>();
    // A null figure is just logged: the controller is still made and takes its place in the queue,
    // so the figure is checked again before it is positioned.
    if (!figure) Game::Log::Error("[ReceptionParkingModule] Null " + std::to_string(index));
    auto car = std::make_unique<CarController>(figure, index, *_context);
    if (figure) {
        figure->SetPosition(SpawnPoint());
        // A pooled figure may still be turned the way its last drive ended, so the starting angle
        // is put back.
        figure->transform()->SetEulerAngles(figure->InitialAngle);
    }
    car->SwitchToState(std::make_unique<CarMoveState>(destination));
    car->ON_REMOVE() += {this, &ReceptionParkingModule::OnCustomerCarRemove};
    // Taken before the move, which leaves car empty. _cars owns the car, and callers get a plain
    // pointer.
    CarController* raw = car.get();
    _cars.push_back(std::move(car));
    ++_carsCreated;
    Platform::RunSummary::Set("cars", std::to_string(_carsCreated));
    return raw;
}

CarController* ReceptionParkingModule::CreateVisitorCar(Platform::Vector3 destination) {
    // Gives null until Initialize has run to its end.
    if (!_initialized || _view->Cars().empty()) return nullptr;
    return CreateCustomerCar(destination);
}

void ReceptionParkingModule::CreateCustomerBar(LineController::Place& place) {
    const auto pools = _view->Cars();
    if (pools.empty()) {
        Game::Log::Error("[ReceptionParkingModule] No bar customer figures; the bar queue stays empty");
        return;
    }
    const int index = Platform::Random::Range(0, static_cast<int>(pools.size()));
    // A bar draws its customers from the same Cars() pools, but asks them for a guest figure
    // instead of a car.
    auto* figure = pools[static_cast<std::size_t>(index)]->Get<Unit::UnitView>();
    if (!figure) Game::Log::Error("[ReceptionParkingModule] Null " + std::to_string(index));
    auto unit = std::make_unique<Unit::UnitController>(figure, index, *_context);
    if (figure) figure->transform()->SetPosition(SpawnPoint());
    unit->SwitchToState(std::make_unique<Unit::UnitWalkState>(place.Position()));
    unit->ON_REMOVE() += {this, &ReceptionParkingModule::OnCustomerBarRemove};
    place.unit = unit.get();
    _customers.push_back(std::move(unit));
}

void ReceptionParkingModule::OnTick() {
    _removedCars.clear();
    _removedCustomers.clear();
    if (!_reception) return;
    const float dt = static_cast<float>(_timer->DeltaTime());
    // A negative timer means that no closing is pending. The door closes when the timer drops
    // below zero, not at zero: from 3 with steps of 0.5 the sixth tick reaches 0 and the seventh
    // closes it. Another check-in in the meantime starts the wait again in full.
    if (_doorTimer >= 0) {
        _doorTimer -= dt;
        if (_doorTimer < 0 && _garaController) _garaController->CloseDoor();
    }
    const bool garageBought = _garaController && _garaController->IsAvailable();
    if (_waves.TickWave(dt, garageBought)) {
        if (IsBar())
            AddCustomerBarToLine();
        else
            AddCustomerCarToLine();
    }
    if (!garageBought) return;
    for (auto& [spot, gara] : _itemsMap) {
        if (gara || spot->Model().Duration > 0 || !_waves.IsSpawnCar()) continue;
        // Comes after the tests for a free desk, so that TryOfferCheckIn, which is passed the
        // tick's time, is called just for a desk that can take the offer.
        if (!_waves.TryOfferCheckIn(dt)) continue;
        gara = _garaController;
        spot->Model().Duration = spot->Model().DurationNominal = _config.Duration;
        spot->Model().SetChanged();
        spot->ITEM_FINISHED() += {this, &ReceptionParkingModule::OnItemFinished};
        if (!ReceptionistOf(spot)) _gameManager->AddItem(spot);
    }
    // Counts down the staffed desks, including one that got its offer a moment ago in the loop
    // above. With a Duration of 1.5 and steps of 0.5, the first tick finds the untouched value and
    // calls Reception, and the third reaches 0 and finishes.
    for (auto& [spot, gara] : _itemsMap) {
        Unit::UnitController* receptionist = ReceptionistOf(spot);
        auto& model = spot->Model();
        if (!receptionist || !gara || model.Duration <= 0) continue;
        if (model.Duration == _config.Duration)
            if (auto* v = receptionist->View()) v->Reception();
        model.Duration -= dt;
        model.SetChanged();
        if (model.Duration <= 0) spot->FireItemFinished();
    }
}

void ReceptionParkingModule::OnItemFinished(ItemController* spot) {
    spot->ITEM_FINISHED() -= {this, &ReceptionParkingModule::OnItemFinished};
    GaraController*& held = GaraOf(spot);
    // Read before the slot is cleared, with the module's garage as a fallback. The cleared slot
    // makes the desk free for the next offer.
    GaraController* gara = held ? held : _garaController;
    held = nullptr;
    _gameManager->RemoveItem(spot);
    if (gara) gara->OpenDoor();
    if (IsBar())
        OnCustomerBarWalkIn(gara);
    else
        OnCustomerCarWalkIn(gara);
    _doorTimer = _config.TimeWait;
    ++_checkIns;
    _waves.OnCheckInFinished();
}

void ReceptionParkingModule::PayFee(GaraController* gara, Platform::Vector3 from) {
    auto& model = _reception->Model;
    // Without a garage the fee is 0, but the cash is still saved and reported. SetChanged also
    // reaches OnObjectChanged, which returns while the level is unchanged.
    model.Cash =
        static_cast<int>(ParkingWaves::AddFee(model.Cash, gara ? gara->EntranceFee() : 0, model.MaxCash));
    model.SpawnPosition = from;
    model.SetChanged();
    _gameManager->Model->SavePlaceCash(model.ID, model.Cash);
    Platform::RunSummary::Set("parking cash", std::to_string(model.Cash));
}

void ReceptionParkingModule::OnCustomerCarWalkIn(GaraController* gara) {
    auto& line = _reception->LineCar();
    // The front car is fetched before the line is rearranged, and its garage is entered in the map
    // before its state changes. An empty queue pays no fee.
    CarController* car = line.GetFirstCustomer();
    if (!car) return;
    car->Area = gara ? gara->Model.Area : 0;
    if (gara) _gameManager->CarGaraMap()[car] = gara;
    car->SwitchToState(std::make_unique<CarMoveToRemoveState>(ExitPoint()));
    line.RearrangeCustomersLine();
    PayFee(gara, car->GetPosition());
    // OnItemFinished raises _checkIns after this method returns, so 1 is added to include the
    // current car.
    Platform::RunSummary::Set("cars parked", std::to_string(_checkIns + 1));
}

void ReceptionParkingModule::OnCustomerBarWalkIn(GaraController* gara) {
    auto& line = _reception->Line();
    Unit::UnitController* guest = line.GetFirstCustomer();
    if (!guest) return;
    guest->Area = gara ? gara->Model.Area : 0;
    guest->SwitchToState(std::make_unique<Unit::UnitWalkToRemoveState>(ExitPoint()));
    line.RearrangeCustomersLine();
    PayFee(gara, guest->GetPosition());
}

void ReceptionParkingModule::OnCustomerCarRemove(CarController* car) {
    car->ON_REMOVE() -= {this, &ReceptionParkingModule::OnCustomerCarRemove};
    _gameManager->CarGaraMap().erase(car);
    if (_reception) _reception->LineCar().Remove(car);
    auto it = std::find_if(_cars.begin(), _cars.end(), [&](auto& c) { return c.get() == car; });
    if (it == _cars.end()) return;
    if (auto* view = car->View()) {
        const auto pools = _view->Cars();
        // The index names the pool to return the figure to and is read while the car still has its
        // view. Outside the range of pools the figure is destroyed.
        const int index = view->Index;
        car->ReleaseView();
        if (index >= 0 && index < static_cast<int>(pools.size()))
            pools[static_cast<std::size_t>(index)]->Release(view);
        else
            Platform::Object::Destroy(view->gameObject());
    }
    car->Dispose();
    // Ownership moves to _removedCars before the erase, so the car outlives the event that is
    // reporting its removal.
    _removedCars.push_back(std::move(*it));
    _cars.erase(it);
    ++_carsRemoved;
}

void ReceptionParkingModule::OnCustomerBarRemove(Unit::UnitController* guest) {
    guest->ON_REMOVE() -= {this, &ReceptionParkingModule::OnCustomerBarRemove};
    if (_reception) _reception->Line().Remove(guest);
    auto it = std::find_if(_customers.begin(), _customers.end(), [&](auto& c) { return c.get() == guest; });
    if (it == _customers.end()) return;
    if (auto* view = guest->View()) {
        const auto pools = _view->Cars();
        const int index = guest->LookIndex;
        guest->ReleaseView();
        // Stops movement tweens before the figure goes back, or they would drag it along for its
        // next customer.
        Platform::Tweening::DOKill(view->transform());
        if (index >= 0 && index < static_cast<int>(pools.size()))
            pools[static_cast<std::size_t>(index)]->Release(view);
        else
            Platform::Object::Destroy(view->gameObject());
    }
    guest->Dispose();
    _removedCustomers.push_back(std::move(*it));
    _customers.erase(it);
}

void ReceptionParkingModule::SaveData() {
    _gameManager->Model->SaveProgressParking(_waves.TimerSpawnCar());
}

void ReceptionParkingModule::OnObjectChanged(::Core::IObservable*) {
    // Payments change the model too, so an unchanged level is ignored here.
    if (!_reception || _reception->Model.Lvl == _receptionLvl) return;
    _receptionLvl = _reception->Model.Lvl;
    UpdateReceptionistsCount();
}

void ReceptionParkingModule::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (!_initialized) return;
    // Ticks, saves and level changes are cut off before the desks and customers they work on are
    // taken down.
    _reception->Model.RemoveObserver(this);
    _timer->TICK() -= {this, &ReceptionParkingModule::OnTick};
    if (_levelView) _levelView->SAVE_DATA() -= {this, &ReceptionParkingModule::SaveData};
    for (auto& [spot, gara] : _itemsMap) {
        spot->ITEM_FINISHED() -= {this, &ReceptionParkingModule::OnItemFinished};
        _gameManager->RemoveItem(spot);
    }
    for (auto& [spot, unit] : _receptionistMap) {
        unit->ReleaseView();
        unit->Dispose();
    }
    if (auto* pool = _view->Receptionist()) pool->ReleaseAllInstances();
    // The cars' figures are left to the scene; their controllers stop here.
    for (auto& car : _cars) {
        car->ON_REMOVE() -= {this, &ReceptionParkingModule::OnCustomerCarRemove};
        _gameManager->CarGaraMap().erase(car.get());
        car->Dispose();
    }
    for (auto& guest : _customers) {
        guest->ON_REMOVE() -= {this, &ReceptionParkingModule::OnCustomerBarRemove};
        if (auto* view = guest->View()) Platform::Tweening::DOKill(view->transform());
        guest->ReleaseView();
        guest->Dispose();
    }
    // The callback holds a pointer to this module, so it is cleared before the module goes away.
    _reception->CreateVisitorCar = nullptr;
    std::erase(_gameManager->Entities, static_cast<EntityController*>(_reception.get()));
    if (_gameManager->ReceptionParking == _reception.get()) _gameManager->ReceptionParking = nullptr;
    _reception->Dispose();
}

}  // namespace Game::Level
