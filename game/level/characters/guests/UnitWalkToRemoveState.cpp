#include "game/level/characters/guests/UnitWalkToRemoveState.h"

#include "game/level/characters/guests/UnitStationRoad.h"
#include "game/level/places/stations/FishFootMassageController.h"
#include "game/level/places/stations/RestaurantController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/ToiletController.h"

namespace Game::Level::Unit {

Platform::Vector3 UnitWalkToRemoveState::ExitPosition(const LevelView* levelView,
                                                      const UnitController& unit) {
    if (levelView)
        if (auto* spawn = levelView->UnitSpawnPoint()) return spawn->position();
    return unit.GetPosition();
}

bool UnitWalkToRemoveState::TrySendToStation(UnitController& unit, EntityController& place) {
    if (auto* toilet = dynamic_cast<ToiletController*>(&place))
        return UnitStationRoad::GoToToilet(unit, *toilet);
    if (auto* sauna = dynamic_cast<SaunaController*>(&place)) return UnitStationRoad::GoToSauna(unit, *sauna);
    if (auto* massage = dynamic_cast<FishFootMassageController*>(&place))
        return UnitStationRoad::GoToFishFootMassage(unit, *massage);
    if (auto* restaurant = dynamic_cast<RestaurantController*>(&place))
        return UnitStationRoad::GoToRestaurant(unit, *restaurant);
    return false;
}

void UnitWalkToRemoveState::Initialize() {
    if (_toExit) _endPosition = ExitPosition(_context ? _context->TryGet<LevelView>() : nullptr, *_unit);
    UnitWalkState::Initialize();
    _unit->Area = -1;
}

void UnitWalkToRemoveState::OnReachDistance() {
    // Raised once: the creator disposes the guest from inside this call.
    if (auto* view = _unit->View())
        if (auto* agent = view->Agent()) agent->SetEnabled(false);
    if (_removed) return;
    _removed = true;
    _unit->FireUnitRemove();
}

}  // namespace Game::Level::Unit
