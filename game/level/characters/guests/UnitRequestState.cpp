/*
 * Picks a random item on offer, stores it in the request spot, shows it in the bubble and only
 * then announces the request. If the room, the spot or the offer is missing, it clears the request
 * flags and enters the room instead.
 */
#include "game/level/characters/guests/UnitRequestState.h"

#include "game/level/characters/guests/UnitInRoomState.h"
#include "game/level/places/modules/ReceptionModule.h"
#include "kit/core/Log.h"

namespace Game::Level::Unit {

void UnitRequestState::Initialize() {
    auto& map = _gameManager->CustomerRoomMap();
    auto it = map.find(_unit);
    RoomController* room = it == map.end() ? nullptr : it->second;
    if (room) room->customerUnit = _unit;
    const std::vector<Game::Config::InventoryType> offered = _gameManager->GetActiveRequestTypes();
    if (!room || !_request || offered.empty()) {
        // Nothing can be asked for: waiting here would never end, so the request is dropped.
        Game::Log::Info("[UnitRequestState] No request spot is active; the guest drops its request");
        _unit->haveRequest = false;
        ReceptionModule::existRequest = false;
        _unit->SwitchToState(std::make_unique<UnitInRoomState>());
        return;
    }
    // With three items the range is 0 to 3 and the index must be 0 to 2, so this relies on
    // RandomRange leaving out its upper end.
    const auto type =
        offered[static_cast<std::size_t>(_gameManager->RandomRange(0, static_cast<int>(offered.size())))];
    _request->TargetInventory = type;
    if (auto* view = _unit->View()) {
        if (auto* agent = view->Agent()) {
            agent->ResetPath();
            agent->SetEnabled(false);
        }
        view->PlayIdleAnimation();
        // Stored before the turn, because RestoreInitialAngle later brings this facing back.
        view->InitialAngle = view->transform()->eulerAngles();
        view->transform()->SetEulerAngles({0, 0, 0});
    }
    _unit->ShowEmote(type);
    _request->FireUnitRequest();
}

}  // namespace Game::Level::Unit
