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
    spot.Radius = _gameManager->Config().RoomItemRadius;
    // At the door, a little nearer than where the guest stands: inside, the walls keep the player
    // out, and further out the spot would overlap the buy and guest spots.
    const Platform::Vector3 room = _room->GetPosition();
    spot.Position = room + (_room->CustomerPosition() - room) * (1.15f / 1.55f);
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

void RoomUsedState::CleanNow() {
    ItemController& spot = *_room->CleanSpot();
    spot.Model().Duration = 0;
    spot.Model().DurationNominal = 0;
    spot.Model().SetChanged();
    _room->IsUsed = false;
    _gameManager->Model->SavePlaceIsUsed(_room->Model.ID, false);
    // Leaving this state takes the spot out of the active ones.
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
