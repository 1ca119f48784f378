/*
 * Moves guests from the spawn point through the desk queues into rooms and banks the entrance
 * fees. OnTick reserves a free room for an open desk, which starts that spot's countdown; when it
 * ends, OnItemFinished sends the front guest to the room, pays the fee and refills the queue.
 * _itemsMap carries the state between these steps: a non-null room means the desk has a check-in
 * running. A change of the reception's level opens and staffs desks. Initialize registers raw
 * pointers and handlers with the game manager, model and timer, and Dispose takes them back.
 */
#include "game/level/places/modules/ReceptionModule.h"

#include <algorithm>
#include <cmath>

#include "game/core/config/ConfigManager.h"
#include "game/hud/TutorialCtl.h"
#include "game/level/characters/guests/SpawnSpot.h"
#include "game/level/characters/guests/UnitReceptionState.h"
#include "game/level/characters/guests/UnitWalkState.h"
#include "game/level/characters/guests/UnitWalkToRoomState.h"
#include "game/level/places/reception/ReceptionDesks.h"
#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/progression/SkillTreeManager.h"
#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RunSummary.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::Level {

namespace {

// The skill tree's entrance-fee buff at the saved level, read at the moment a guest pays.
float HotelIncomeBuff() {
    using Game::Progression::SkillTreeManager;
    return SkillTreeManager::BuffValueAt(Orl::Config::ConfigManager::ConfigSkillTree,
                                         SkillTreeManager::SavedLevel(),
                                         Game::Progression::SkillTreeUpgrade::HotelIncome);
}

// Called with finished false right after ReserveRooms has set the spot's timer, and with true once
// the check-in is done. A timer under 1 does not bring the lesson up: a spot set to 0.8 is passed
// over, one set to 1.5 gets it.
void FollowCheckinLesson(ItemController& spot, bool finished) {
    // The first lesson: a full check-in timer at a desk shows the new player where to stand, and
    // the timer run down ends the lesson.
    using Game::UI::TutorialCtl;
    if (!TutorialCtl::IsInstanceValid()) return;
    auto* tutorial = TutorialCtl::Instance();
    const int step = static_cast<int>(Game::UI::TutorialSteps::TutCheckin);
    if (finished) {
        tutorial->DisableTutorial(step);
    } else if (spot.Model().Duration >= 1) {
        tutorial->SetTutorialPosition(step, spot.GetPosition());
        tutorial->EnableTutorial(step);
    }
}

}  // namespace

bool ReceptionModule::existRequest = false;

ReceptionModule::~ReceptionModule() {
    Dispose();
}

void ReceptionModule::Initialize() {
    // The flag is static and outlives a module, so a request left from an earlier level would keep
    // OneSecondTick from counting. It is cleared ahead of the early returns below.
    existRequest = false;
    if (!_view) {
        Game::Log::Error("[ReceptionModule] The level has no ReceptionModuleView; no reception");
        return;
    }
    if (!_view->IsInitialized()) _view->Init();
    ReceptionView* receptionView = _view->GetReceptionView();
    if (!receptionView) {
        Game::Log::Error("[ReceptionModule] The layout has no reception; no guests come");
        return;
    }
    const int world = _gameManager->Model->Hotel;
    if (auto facilities = Game::Config::WorldFacilities::Load(world);
        facilities && !facilities->Receptions.empty())
        _config = facilities->Receptions.front();
    else
        Game::Log::Error("[ReceptionModule] World " + std::to_string(world) +
                         " has no reception record; level 0 only");
    if (_config.Lvls.empty()) _config.Lvls.push_back({});
    _reception = std::make_unique<ReceptionController>(receptionView, _config, *_context);
    _gameManager->Reception = _reception.get();
    _gameManager->Entities.push_back(_reception.get());
    _receptionLvl = _reception->Model.Lvl;
    // The desks are set up before the observer and tick handlers are added, so model changes made
    // here do not call back into a half-built module.
    UpdateReceptionistsCount();
    // CreateReceptionist fills the queue of a desk it staffs. At level 0 the first queue is filled
    // here as well, so guests stand in line even when nobody works the desk; places already taken
    // are skipped.
    if (_receptionLvl == 0) AddCustomerToLine(0);
    _reception->Model.AddObserver(this);
    _timer->TICK() += {this, &ReceptionModule::OnTick};
    _timer->ONE_SECOND_TICK() += {this, &ReceptionModule::OneSecondTick};
    // Set last: after an early return above, Dispose finds this false and does not touch the
    // missing controller.
    _initialized = true;
}

int ReceptionModule::IndexOf(const ItemController* spot) const {
    for (auto& [s, i] : _itemIndexMap)
        if (s == spot) return i;
    return -1;
}

// Returns a reference so that the caller can clear the reservation in place. An unknown spot gets
// a shared dummy slot, set back to null on each call so that a value written through it earlier is
// not taken for a room.
RoomController*& ReceptionModule::RoomOf(const ItemController* spot) {
    for (auto& entry : _itemsMap)
        if (entry.first == spot) return entry.second;
    static RoomController* none;
    none = nullptr;
    return none;
}

Unit::UnitController* ReceptionModule::ReceptionistOf(const ItemController* spot) const {
    for (auto& [s, unit] : _receptionistMap)
        if (s == spot) return unit.get();
    return nullptr;
}

// Can run again after each level change: spots already in the maps and desks already staffed are
// skipped, so running check-ins keep their rooms and their receptionists.
void ReceptionModule::UpdateReceptionistsCount() {
    auto& model = *_reception->Reception();
    const auto& items = _reception->Items();
    // A spot without a queue route cannot take guests: it never opens.
    const int n = static_cast<int>(std::min(items.size(), _reception->Lines().size()));
    // With 3 spots but 2 queues, n is 2. The third spot has to stay out of ItemsToShow, because
    // the index of an open spot is later used directly on Lines().
    ReceptionDesks::FitReceptionists(model, n);
    // Only the desks that take guests show their spot: the player stands where a check-in runs.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (auto* t = items[i]->Transform())
            t->gameObject()->SetActive(static_cast<int>(i) < model.ItemsToShow);
    for (int i = 0; i < model.ItemsToShow; ++i) {
        ItemController* spot = items[static_cast<std::size_t>(i)].get();
        if (IndexOf(spot) >= 0) continue;
        _itemsMap.emplace_back(spot, nullptr);
        _itemIndexMap.emplace_back(spot, i);
    }
    for (int i = 0; i < model.ReceptionistCount && i < model.ItemsToShow; ++i) {
        ItemController* spot = items[static_cast<std::size_t>(i)].get();
        if (ReceptionistOf(spot)) continue;
        _gameManager->RemoveItem(spot);
        CreateReceptionist(spot, spot->GetPosition());
    }
}

void ReceptionModule::CreateReceptionist(ItemController* spot, Platform::Vector3 position) {
    auto* pool = _view->Receptionist();
    auto* figure = pool ? pool->Get<Unit::UnitView>() : nullptr;
    if (!figure) {
        Game::Log::Error("[ReceptionModule] No receptionist figure; the desk stays with the player");
        return;
    }
    auto unit = std::make_unique<Unit::UnitController>(figure, 0, *_context);
    // Behind the desk, facing the queue.
    figure->transform()->SetPosition(position + Platform::Vector3{0, 0, 1.2f});
    unit->SwitchToState(std::make_unique<Unit::UnitReceptionState>());
    _receptionistMap.emplace_back(spot, std::move(unit));
    // The position in the map doubles as the queue number, which relies on desks being staffed in
    // order from 0: the second receptionist makes the size 2 and fills queue 1.
    AddCustomerToLine(static_cast<int>(_receptionistMap.size()) - 1);
}

void ReceptionModule::AddCustomerToLine(int index) {
    auto& lines = _reception->Lines();
    if (index < 0 || index >= static_cast<int>(lines.size())) return;
    for (auto& place : lines[static_cast<std::size_t>(index)].PlaceUnitMap())
        if (!place.unit) CreateCustomer(index, place);
}

void ReceptionModule::CreateCustomer(int index, LineController::Place& place) {
    const auto pools = _view->Customers();
    if (pools.empty()) {
        Game::Log::Error("[ReceptionModule] No guest figures; the queue stays empty");
        return;
    }
    const int look = Platform::Random::Range(0, static_cast<int>(pools.size()));
    auto* figure = pools[static_cast<std::size_t>(look)]->Get<Unit::UnitView>();
    if (!figure) {
        Game::Log::Error("[ReceptionModule] The guest pool " + std::to_string(look) +
                         " gives no guest figure");
        return;
    }
    auto unit = std::make_unique<Unit::UnitController>(figure, look, *_context);
    Platform::Vector3 spawn = place.Position();
    if (_levelView && _levelView->UnitSpawnPoint())
        spawn = Unit::FreeSpawnSpot(_levelView->UnitSpawnPoint()->position(), figure);
    figure->transform()->SetPosition(spawn);
    unit->SwitchToState(std::make_unique<Unit::UnitWalkState>(place.Position()));
    unit->ON_REMOVE() += {this, &ReceptionModule::OnCustomerRemove};
    // The place holds a plain pointer while _customers owns the guest, so OnCustomerRemove must
    // clear the place before it lets the guest go.
    place.unit = unit.get();
    _customers.push_back(std::move(unit));
    ++_customersCreated;
    Platform::RunSummary::Set("guests", std::to_string(_customersCreated));
    (void)index;
}

Unit::UnitController* ReceptionModule::CreateWanderer(Platform::Vector3 from, Platform::Vector3 to) {
    const auto pools = _view ? _view->Customers() : std::vector<Game::UI::Pool::ComponentPoolFactory*>{};
    if (pools.empty()) return nullptr;
    const int look = static_cast<int>(_customers.size() % pools.size());
    auto* figure = pools[static_cast<std::size_t>(look)]->Get<Unit::UnitView>();
    if (!figure) return nullptr;
    auto unit = std::make_unique<Unit::UnitController>(figure, look, *_context);
    figure->transform()->SetPosition(from);
    unit->SwitchToState(std::make_unique<Unit::UnitWalkState>(to));
    unit->ON_REMOVE() += {this, &ReceptionModule::OnCustomerRemove};
    _customers.push_back(std::move(unit));
    return _customers.back().get();
}

// Tries to start a check-in at each open desk that has none and returns whether at least one
// started. With anyArea false a desk looks for rooms in the areas given for its index. OnTick
// repeats with true when that pass reserved nothing, so one success puts the wider search off to a
// later tick.
bool ReceptionModule::ReserveRooms(bool anyArea) {
    bool reserved = false;
    auto& lines = _reception->Lines();
    for (auto& [spot, room] : _itemsMap) {
        if (room) continue;
        const int index = IndexOf(spot);
        RoomController* found =
            anyArea ? _gameManager->FindAvailableRoom()
                    : _gameManager->FindAvailableRoomWithArea(_gameManager->GetAreasForReceptionist(index));
        if (!found || !lines[static_cast<std::size_t>(index)].Arranged()) continue;
        // Marked at once, inside the loop, so that the next desk is not given the same room.
        found->IsAvailable = false;
        room = found;
        spot->Model().Duration = spot->Model().DurationNominal = _reception->Reception()->UnitProceedTime;
        spot->Model().SetChanged();
        FollowCheckinLesson(*spot, false);
        spot->ITEM_FINISHED() += {this, &ReceptionModule::OnItemFinished};
        if (!ReceptionistOf(spot)) _gameManager->AddItem(spot);
        reserved = true;
    }
    return reserved;
}

void ReceptionModule::OnTick() {
    _removed.clear();
    if (!_reception) return;
    if (!ReserveRooms(false)) ReserveRooms(true);
    const float proceed = _reception->Reception()->UnitProceedTime;
    auto& lines = _reception->Lines();
    for (std::size_t i = 0; i < _itemsMap.size(); ++i) {
        ItemController* spot = _itemsMap[i].first;
        Unit::UnitController* receptionist = ReceptionistOf(spot);
        if (!receptionist || !_itemsMap[i].second) continue;
        if (!lines[static_cast<std::size_t>(IndexOf(spot))].Arranged()) continue;
        auto& model = spot->Model();
        // The exact float comparison works because ReserveRooms copied this same value into
        // Duration and nothing has been subtracted yet, so the view's Reception call comes once
        // per check-in. With a time of 2 and steps of 0.5 it happens at 2, not at 1.5, 1 or 0.5.
        if (model.Duration == proceed)
            if (auto* v = receptionist->View()) v->Reception();
        model.Duration -= static_cast<float>(_timer->DeltaTime());
        model.SetChanged();
        if (model.Duration <= 0) spot->FireItemFinished();
    }
}

void ReceptionModule::OnItemFinished(ItemController* spot) {
    spot->ITEM_FINISHED() -= {this, &ReceptionModule::OnItemFinished};
    FollowCheckinLesson(*spot, true);
    RoomController*& held = RoomOf(spot);
    // The room is copied out before the slot is cleared, since held refers into _itemsMap itself.
    // The null slot is what lets ReserveRooms give this desk another room.
    RoomController* room = held;
    held = nullptr;
    OnCustomerWalkIn(IndexOf(spot), room);
    OnboardingCheckin();
}

void ReceptionModule::OnboardingCheckin() {
    using Game::Progression::OnboardingQuestController;
    using Game::Progression::OnBoardingQuestType;
    OnboardingQuestController::Report(OnBoardingQuestType::onboardingCheckin, 0.5f);
    if (OnboardingQuestController::IsInstanceValid() &&
        OnboardingQuestController::Instance()->OnboardingQuestIndex() >= 2)
        OnboardingQuestController::Report(OnBoardingQuestType::onboardingCheckin2, 0.5f);
}

void ReceptionModule::OnCustomerWalkIn(int index, RoomController* room) {
    auto& lines = _reception->Lines();
    if (index < 0 || index >= static_cast<int>(lines.size()) || !room) return;
    LineController& line = lines[static_cast<std::size_t>(index)];
    Unit::UnitController* guest = line.GetFirstCustomer();
    // The state check keeps a room that has already left its available state from being offered to
    // another guest.
    if (!guest) {
        // No guest to send: the room was held for nobody, so it is free again.
        if (dynamic_cast<RoomAvailableState*>(room->CurrentState())) room->IsAvailable = true;
        return;
    }
    // When an instant request exists in hotel 1, the room's own flag decides and the timer is
    // ignored. Otherwise a request needs 180 counted seconds and the unlock condition.
    const bool instant = _gameManager->CheckExistInstantRequest() && _gameManager->Model->Hotel == 1;
    const bool request =
        instant ? room->GetInstantRequest
                : _requestCounter >= kRequestInterval && _gameManager->CheckUnlockRequestCondition();
    if (request) {
        guest->haveRequest = true;
        _requestCounter = 0;
        existRequest = true;
    }
    guest->Area = room->Model.Area;
    guest->RoomLvl = room->Model.Lvl + 1;
    _gameManager->CustomerRoomMap()[guest] = room;
    guest->SwitchToState(std::make_unique<Unit::UnitWalkToRoomState>());
    line.RearrangeCustomersLine();
    // The entrance fee, capped at the reception's level: what is over the cap is dropped.
    auto& model = *_reception->Reception();
    const long long fee = static_cast<long long>(
        std::ceil(static_cast<double>(HotelIncomeBuff()) * static_cast<double>(room->GetEntranceFee())));
    const long long before = model.Cash;
    // With a buff of 1.5 and a fee of 15, the product 22.5 is rounded up to 23; from 90 cash and a
    // cap of 100 this gives 100, and 13 is dropped. If the cash is already over the cap, say 120,
    // the upper bound becomes 120, so stored cash is not cut and clamp gets a valid range.
    const long long after =
        std::clamp<long long>(before + fee, before, std::max<long long>(model.MaxCash, before));
    model.Cash = static_cast<int>(std::min<long long>(after, INT32_MAX));
    _feesPaid += model.Cash - before;
    model.SpawnPosition = guest->GetPosition();
    model.SetChanged();
    _gameManager->Model->SavePlaceCash(model.ID, model.Cash);
    ++_checkIns;
    Platform::RunSummary::Set("checked in", std::to_string(_checkIns));
    AddCustomerToLine(index);
}

void ReceptionModule::OneSecondTick() {
    // Counts up to 181 and rests there, which is enough for the test against 180. An open request
    // holds the count still, so the next interval starts once existRequest is cleared.
    if (_requestCounter <= kRequestInterval && !existRequest) _requestCounter += 1;
}

void ReceptionModule::OnCustomerRemove(Unit::UnitController* guest) {
    guest->ON_REMOVE() -= {this, &ReceptionModule::OnCustomerRemove};
    if (_reception)
        for (auto& line : _reception->Lines()) line.Remove(guest);
    _gameManager->CustomerRoomMap().erase(guest);
    auto it = std::find_if(_customers.begin(), _customers.end(), [&](auto& c) { return c.get() == guest; });
    if (it == _customers.end()) return;
    const auto pools = _view->Customers();
    auto* pool = guest->LookIndex >= 0 && guest->LookIndex < static_cast<int>(pools.size())
                     ? pools[static_cast<std::size_t>(guest->LookIndex)]
                     : nullptr;
    ReleaseFigure(*guest, pool);
    guest->Dispose();
    // Moved out before the erase, since erasing the owning pointer would delete the guest while
    // its own ON_REMOVE call is still running.
    _removed.push_back(std::move(*it));
    _customers.erase(it);
    ++_customersRemoved;
    Platform::RunSummary::Set("guests served", std::to_string(_customersRemoved));
}

// The view is read before the unit lets go of it. Its tweens are stopped before pooling, as one
// left running would go on moving a figure that the next guest already uses.
void ReceptionModule::ReleaseFigure(Unit::UnitController& unit, Game::UI::Pool::ComponentPoolFactory* pool) {
    auto* view = unit.View();
    unit.ReleaseView();
    if (!view) return;
    Platform::Tweening::DOKill(view->transform());
    if (pool)
        pool->Release(view);
    else
        Platform::Object::Destroy(view->gameObject());
}

void ReceptionModule::OnObjectChanged(::Core::IObservable*) {
    // The model also reports changes of cash, so the level is compared to pick out upgrades. It is
    // stored before the update, so a notification raised during the update stops here.
    if (!_reception || _reception->Model.Lvl == _receptionLvl) return;
    _receptionLvl = _reception->Model.Lvl;
    UpdateReceptionistsCount();
}

void ReceptionModule::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (!_initialized) return;
    // The handlers go first, so that no tick or level change reaches the maps while they are being
    // taken apart.
    _reception->Model.RemoveObserver(this);
    _timer->TICK() -= {this, &ReceptionModule::OnTick};
    _timer->ONE_SECOND_TICK() -= {this, &ReceptionModule::OneSecondTick};
    for (auto& [spot, room] : _itemsMap) {
        spot->ITEM_FINISHED() -= {this, &ReceptionModule::OnItemFinished};
        _gameManager->RemoveItem(spot);
    }
    for (auto& [spot, unit] : _receptionistMap) {
        unit->ReleaseView();
        unit->Dispose();
    }
    if (auto* pool = _view->Receptionist()) pool->ReleaseAllInstances();
    for (auto& guest : _customers) {
        guest->ON_REMOVE() -= {this, &ReceptionModule::OnCustomerRemove};
        _gameManager->CustomerRoomMap().erase(guest.get());
        // The figure goes back to its pool below; the guest lets go of it first.
        if (auto* view = guest->View()) Platform::Tweening::DOKill(view->transform());
        guest->ReleaseView();
        guest->Dispose();
    }
    _customers.clear();
    _removed.clear();
    for (auto* pool : _view->Customers()) pool->ReleaseAllInstances();
    std::erase(_gameManager->Entities, static_cast<EntityController*>(_reception.get()));
    // Cleared just when it still points here, so a reception registered by another module stays in
    // place.
    if (_gameManager->Reception == _reception.get()) _gameManager->Reception = nullptr;
    _reception->Dispose();
}

}  // namespace Game::Level
