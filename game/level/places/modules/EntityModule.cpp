/*
 * Pairs each placed view with its facility record, makes a controller from the two and lists it
 * with the game manager. All controllers are made before the first one starts, because they look
 * each other up through the shared lists. The module owns the controllers and the manager holds
 * only plain pointers, so Dispose must take those pointers out again. Between the two, purchase
 * events refresh the run summary and the walkable grid, and a half-second tick offers the player's
 * load to a nearby guest.
 */
#include "game/level/places/modules/EntityModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/core/Log.h"
#include "platform/engine/RunSummary.h"

namespace Game::Level {

// Dispose runs its body once, so an earlier explicit call makes this one do nothing.
EntityModule::~EntityModule() {
    Dispose();
}

// The missing-data checks return before anything is listed or subscribed, so the level then goes
// on without places and Dispose finds little to undo.
void EntityModule::Initialize() {
    const int world = _gameManager->Model->Hotel;
    _facilities = Game::Config::WorldFacilities::Load(world);
    if (!_facilities) {
        Game::Log::Error("[EntityModule] World " + std::to_string(world) +
                         " has no facility records; no places");
        return;
    }
    if (!_view) {
        Game::Log::Error("[EntityModule] The level has no EntityModuleView; no places");
        return;
    }
    if (!_context) {
        // Every controller makes its child context from this one.
        Game::Log::Error("[EntityModule] null context");
        return;
    }
    // Init collects the views again and sets up the supply room's view each time it runs, so a
    // view that is already filled is left alone.
    if (!_view->IsInitialized()) _view->Init();
    // The map is emptied before the areas add their levels, and the levels go in before the rooms
    // add rewards to them.
    if (_levelView) _levelView->ClearProgressMap();
    for (auto& h : _view->AreaViews()) {
        AreaView* v = h.Get();
        if (!v) continue;
        auto cfg = std::find_if(_facilities->Areas.begin(), _facilities->Areas.end(),
                                [&](const auto& a) { return a.Number == v->Number(); });
        if (cfg == _facilities->Areas.end()) {
            Game::Log::Error("[EntityModule] Area " + std::to_string(v->Number()) +
                             " has no record; skipped");
            continue;
        }
        // The first view placed keeps the number. If two views carry number 3, the second finds an
        // area 3 already made and gets no controller.
        if (std::any_of(_areas.begin(), _areas.end(), [&](auto& a) { return a->Number == cfg->Number; })) {
            Game::Log::Error("[EntityModule] Area " + std::to_string(cfg->Number) +
                             " is placed twice; skipped");
            continue;
        }
        v->SetConfig(*cfg);
        auto area = std::make_unique<AreaController>(v, world, *_context);
        if (_levelView) _levelView->AddLvl(cfg->Number);
        // The plain pointers are taken before the move below, which leaves the local pointer
        // empty.
        _gameManager->Areas.push_back(area.get());
        _gameManager->Entities.push_back(area.get());
        _areas.push_back(std::move(area));
    }
    for (auto& h : _view->RoomViews()) {
        RoomView* v = h.Get();
        if (!v) continue;
        auto cfg = std::find_if(_facilities->Rooms.begin(), _facilities->Rooms.end(),
                                [&](const auto& r) { return r.Number == v->Number(); });
        if (cfg == _facilities->Rooms.end()) {
            Game::Log::Error("[EntityModule] Room " + std::to_string(v->Number()) +
                             " has no record; skipped");
            continue;
        }
        v->SetConfig(*cfg);
        auto room = std::make_unique<RoomController>(v, world, *_context);
        if (_levelView) {
            // A reward that cannot be worked out costs only its share of the progress map; the
            // room itself is still listed and started.
            try {
                _levelView->AddReward(room->Model.Area, room->GetTotalReward());
            } catch (const std::exception& e) {
                Game::Log::Error("[EntityModule] Room " + std::to_string(cfg->Number) + ": " + e.what());
            }
        }
        _gameManager->Rooms.push_back(room.get());
        _gameManager->Entities.push_back(room.get());
        _rooms.push_back(std::move(room));
    }
    CreateGarages(world);
    CreateElevator();
    for (auto& h : _view->CleanerViews()) {
        CleanerView* v = h.Get();
        if (!v) continue;
        auto cfg = std::find_if(_facilities->Cleaners.begin(), _facilities->Cleaners.end(),
                                [&](const auto& c) { return c.Number == v->Number(); });
        if (cfg == _facilities->Cleaners.end()) {
            Game::Log::Error("[EntityModule] Cleaner " + std::to_string(v->Number()) +
                             " has no record; skipped");
            continue;
        }
        // The record has to be set first, since the controller on the next line is built from what
        // the view's Config returns.
        v->SetConfig(*cfg);
        auto cleaner = std::make_unique<CleanerController>(v, v->Config(), *_context);
        _gameManager->Cleaners.push_back(cleaner.get());
        _gameManager->Entities.push_back(cleaner.get());
        _cleaners.push_back(std::move(cleaner));
    }
    // The lists above were filled directly, so whatever the manager has cached is dropped before
    // any controller starts and asks for it.
    _gameManager->InvalidateCaches();
    // Every area exists before any starts: a waiting area looks at its neighbour.
    for (auto& a : _areas) a->Initialize();
    for (auto& r : _rooms) r->Initialize();
    for (auto& g : _garas) g->Initialize();
    if (_elevator) _elevator->Initialize();
    for (auto& c : _cleaners) c->Initialize();
    // After the rooms: the VIP looks for room number 0.
    CreateVIPAndPet();
    CreateBonuses();
    // Subscribing comes after the starts, so a purchase event fired while a place starts does not
    // reach this module. The direct OnPurchased call below takes in everything bought by then.
    _gameManager->ROOM_PURCHASED() += {this, &EntityModule::OnRoomPurchased};
    _gameManager->AREA_PURCHASED() += {this, &EntityModule::OnAreaPurchased};
    _gameManager->ELEVATOR_PURCHASED() += {this, &EntityModule::OnElevatorPurchased};
    OnPurchased();
    // Both services are optional: without a timer guests are never offered anything on a tick, and
    // without a config no request spot is found.
    if (_context) {
        _config = _context->TryGet<Game::Config::GameConfig>();
        _timer = _context->TryGet<Game::Core::Timer>();
    }
    if (_timer) _timer->HALF_SECOND_TICK() += {this, &EntityModule::OnFulfillRequest};
}

// Height is left out of the distance, and the radius itself still counts. A spot 3 away in x and 4
// in z is at distance 5, so a radius of 5 reaches it whatever the difference in y.
ItemCustomerRequestController* EntityModule::FindNearestRequest() const {
    auto* buffs = _gameManager->Player.Buffs();
    if (!buffs || !_config) return nullptr;
    const Platform::Vector3 player = buffs->GetPlayerPosition();
    ItemCustomerRequestController* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto* room : _gameManager->Rooms) {
        auto* spot = room ? room->ItemRequestController() : nullptr;
        if (!spot) continue;
        const Platform::Vector3 at = spot->GetPosition();
        const float dx = player.x - at.x, dz = player.z - at.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d <= _config->CustomerRequestItemRadius && d < best) {
            best = d;
            nearest = spot;
        }
    }
    return nearest;
}

void EntityModule::OnFulfillRequest() {
    // Only the nearest spot counts: a farther guest waits until the player walks up to it.
    auto* spot = FindNearestRequest();
    // Availability is tested after the choice: with an unavailable spot at distance 1 and an
    // available one at 2, nothing is fired.
    if (spot && spot->isAvailable) _gameManager->FirePlayerTryFulfillRequest(spot);
}

void EntityModule::CreateElevator() {
    // One elevator per world: the first view placed; any further one is a layout slip.
    bool first = true;
    for (auto& h : _view->ElevatorViews()) {
        ElevatorView* v = h.Get();
        if (!v) continue;
        if (!first) {
            Game::Log::Error("[EntityModule] A second elevator is placed; it is removed");
            Platform::Object::Destroy(v->gameObject());
            continue;
        }
        // Cleared only for a live view, so an empty handle does not use up the one elevator.
        first = false;
        // The elevator takes the first record without matching numbers, and unlike an area or a
        // room it is still made when there is no record.
        if (_facilities->Elevators.empty())
            Game::Log::Error("[EntityModule] World " + std::to_string(_gameManager->Model->Hotel) +
                             " has no elevator record; it waits on level 0 at price 0");
        else
            v->SetConfig(_facilities->Elevators.front());
        _elevator = std::make_unique<ElevatorController>(v, *_context);
        _gameManager->Elevator = _elevator.get();
        _gameManager->Entities.push_back(_elevator.get());
    }
}

// A garage without a record is left out of the list, so the next one that has a record can become
// the first.
void EntityModule::CreateGarages(int world) {
    // In view order: the first garage is the one the car park uses.
    for (auto& h : _view->GaraViews()) {
        GaraView* v = h.Get();
        if (!v) continue;
        auto cfg = std::find_if(_facilities->Parkings.begin(), _facilities->Parkings.end(),
                                [&](const auto& p) { return p.Number == v->Number(); });
        if (cfg == _facilities->Parkings.end()) {
            Game::Log::Error("[EntityModule] Garage " + std::to_string(v->Number()) +
                             " has no record; skipped");
            continue;
        }
        v->SetConfig(*cfg);
        auto gara = std::make_unique<GaraController>(v, *cfg, world, *_context);
        _gameManager->Garas.push_back(gara.get());
        _gameManager->Entities.push_back(gara.get());
        _garas.push_back(std::move(gara));
    }
}

// Neither is added to Entities; each has its own slot in the manager. Further views are passed
// over without a message and stay in the scene.
void EntityModule::CreateVIPAndPet() {
    // One of each per world: the first view placed.
    for (auto& h : _view->VIPView())
        if (VIPView* v = h.Get(); v && !_vip) {
            _vip = std::make_unique<VIPController>(v, *_context);
            _gameManager->VIPCustomer = _vip.get();
        }
    for (auto& h : _view->PetView())
        if (PetView* v = h.Get(); v && !_pet) {
            _pet = std::make_unique<PetController>(v, *_context);
            _gameManager->PetController = _pet.get();
        }
}

// Bonuses need no facility record and are not added to Entities, so Dispose takes them out of
// their own list only.
void EntityModule::CreateBonuses() {
    // Each pick-up starts in its show state as it is made, after the places it looks at exist.
    for (auto& h : _view->BonusViews()) {
        BonusView* v = h.Get();
        if (!v) continue;
        auto bonus = std::make_unique<BonusController>(v, *_context);
        _gameManager->Bonuses.push_back(bonus.get());
        _bonuses.push_back(std::move(bonus));
    }
}

// The elevator and the garages count too: 2 areas, 5 rooms and the elevator bought, with no
// garage, give 8.
int EntityModule::CountPurchased() const {
    int n = 0;
    for (auto& a : _areas) n += a->Model.IsPurchased ? 1 : 0;
    for (auto& r : _rooms) n += r->Model.IsPurchased ? 1 : 0;
    if (_elevator) n += _elevator->Model.IsPurchased ? 1 : 0;
    for (auto& g : _garas) n += g->Model.IsPurchased ? 1 : 0;
    return n;
}

// Recounts from the models instead of adding one, so it serves both the first call from Initialize
// and each later purchase. The grid's manager is looked up until it is found and then kept.
void EntityModule::OnPurchased() {
    Platform::RunSummary::Set("bought", std::to_string(CountPurchased()));
    // Bought places raise their walls and drop partitions: the walkable ground changes with them.
    if (!_moorvalePlacesManager && _context)
        _moorvalePlacesManager = _context->TryGet<MoorvalePlacesManager>();
    if (_moorvalePlacesManager) _moorvalePlacesManager->RebuildNavGrid();
}

// Works in three stages: stop the events, dispose the controllers, then remove their pointers from
// the manager. The controllers stay in this module's own lists until it is destroyed, so the
// addresses compared in the last stage are still valid.
void EntityModule::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Events go first so that no tick or purchase reaches places that are being taken down. The
    // timer is null when Initialize returned early.
    if (_timer) _timer->HALF_SECOND_TICK() -= {this, &EntityModule::OnFulfillRequest};
    if (_gameManager) {
        _gameManager->ROOM_PURCHASED() -= {this, &EntityModule::OnRoomPurchased};
        _gameManager->AREA_PURCHASED() -= {this, &EntityModule::OnAreaPurchased};
        _gameManager->ELEVATOR_PURCHASED() -= {this, &EntityModule::OnElevatorPurchased};
    }
    // The VIP and the pet first: their pending steps end before the rooms they use go.
    if (_vip) _vip->Dispose();
    if (_pet) _pet->Dispose();
    for (auto& b : _bonuses) b->Dispose();
    if (_elevator) _elevator->Dispose();
    for (auto& g : _garas) g->Dispose();
    for (auto& c : _cleaners) c->Dispose();
    for (auto& r : _rooms) r->Dispose();
    for (auto& a : _areas) a->Dispose();
    if (_gameManager) {
        // Erases by address, and only what this module owns: from a list of A, B and C with B
        // owned here, A and C remain.
        auto drop = [&](auto& list, auto& owned) {
            for (auto& o : owned) std::erase(list, o.get());
        };
        drop(_gameManager->Rooms, _rooms);
        drop(_gameManager->Areas, _areas);
        drop(_gameManager->Cleaners, _cleaners);
        drop(_gameManager->Garas, _garas);
        // Entities is shared with other modules, such as the foot massages, so it is never cleared
        // here. It holds base pointers, hence the cast before comparing.
        for (auto& g : _garas) std::erase(_gameManager->Entities, static_cast<EntityController*>(g.get()));
        drop(_gameManager->Bonuses, _bonuses);
        for (auto& c : _cleaners) std::erase(_gameManager->Entities, static_cast<EntityController*>(c.get()));
        for (auto& r : _rooms) std::erase(_gameManager->Entities, static_cast<EntityController*>(r.get()));
        for (auto& a : _areas) std::erase(_gameManager->Entities, static_cast<EntityController*>(a.get()));
        if (_elevator) {
            std::erase(_gameManager->Entities, static_cast<EntityController*>(_elevator.get()));
            // The slot is emptied only while it still points at this module's elevator; one set by
            // somebody else stays.
            if (_gameManager->Elevator == _elevator.get()) _gameManager->Elevator = nullptr;
        }
        // If no VIP was made, this matches only a slot that is already null and changes nothing.
        // The pet's line works the same way.
        if (_gameManager->VIPCustomer == _vip.get()) _gameManager->VIPCustomer = nullptr;
        if (_gameManager->PetController == _pet.get()) _gameManager->PetController = nullptr;
        // The lists have changed directly once more, so caches built from them must not outlive
        // the removed pointers.
        _gameManager->InvalidateCaches();
    }
}

}  // namespace Game::Level
