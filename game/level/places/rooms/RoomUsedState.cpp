#include "game/level/places/rooms/RoomUsedState.h"

#include "game/level/places/rooms/RoomAvailableState.h"

namespace Game::Level {

void RoomUsedState::Initialize() {
    RoomUpdateState::Initialize();
    _room->IsUsed = true;
    _gameManager->Model->SavePlaceIsUsed(_room->Model.ID, true);
    const auto* lvl = _room->Room()->CurrentLvl();
    ItemController& spot = *_room->CleanSpot();
    spot.Type = ItemType::Clean;
    spot.Area = _room->Model.Area;
    spot.Radius = 1.2f;
    // In front of the door, between the room and its buy spot: inside, the walls keep the player out.
    const Platform::Vector3 room = _room->GetPosition();
    spot.Position = room + (_room->BuySpot()->GetPosition() - room) * 0.6f;
    spot.Model().DurationNominal = spot.Model().Duration = lvl ? lvl->CleaningTime : 2.0f;
    spot.ITEM_FINISHED() += {this, &RoomUsedState::OnCleaned};
    spot.ITEM_FINISHED_BY_PLAYER() += {this, &RoomUsedState::OnCleaned};
    _gameManager->AddItem(&spot);
}

void RoomUsedState::OnCleaned(ItemController*) {
    _room->IsUsed = false;
    _gameManager->Model->SavePlaceIsUsed(_room->Model.ID, false);
    _gameManager->FirePlayerCleanRoom(_room);
    _room->SwitchToState(std::make_unique<RoomAvailableState>());
}

void RoomUsedState::Dispose() {
    ItemController& spot = *_room->CleanSpot();
    spot.ITEM_FINISHED() -= {this, &RoomUsedState::OnCleaned};
    spot.ITEM_FINISHED_BY_PLAYER() -= {this, &RoomUsedState::OnCleaned};
    _gameManager->RemoveItem(&spot);
    RoomUpdateState::Dispose();
}

}  // namespace Game::Level
