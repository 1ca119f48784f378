/*
 * Keeps one cleaning spot at the room's position while the room counts as used, and makes the room
 * available once that spot finishes. The used flag is set and saved on entry, then cleared and
 * saved on completion, so the save still says used if play stops in between. Initialize and
 * Dispose must mirror each other: both handlers and the registered spot are taken back.
 */
#include "game/level/places/rooms/RoomDirtyState.h"

#include "game/level/places/rooms/RoomAvailableState.h"

namespace Game::Level {

void RoomDirtyState::Initialize() {
    RoomUpdateState::Initialize();
    _room->IsUsed = true;
    _gameManager->Model->SavePlaceIsUsed(_room->Model.ID, true);
    const auto* lvl = _room->Room()->CurrentLvl();
    _cleanSpot.Type = ItemType::Clean;
    _cleanSpot.Area = _room->Model.Area;
    _cleanSpot.Radius = 1.2f;
    _cleanSpot.Position = _room->GetPosition();
    // A room whose level table is empty has no record here and takes 2 seconds.
    _cleanSpot.Model().DurationNominal = _cleanSpot.Model().Duration = lvl ? lvl->CleaningTime : 2.0f;
    _cleanSpot.ITEM_FINISHED() += {this, &RoomDirtyState::OnCleaned};
    _cleanSpot.ITEM_FINISHED_BY_PLAYER() += {this, &RoomDirtyState::OnCleaned};
    _gameManager->AddItem(&_cleanSpot);
}

void RoomDirtyState::OnCleaned(ItemController*) {
    _room->IsUsed = false;
    _gameManager->Model->SavePlaceIsUsed(_room->Model.ID, false);
    _gameManager->FirePlayerCleanRoom(_room);
    _room->SwitchToState(std::make_unique<RoomAvailableState>());
}

void RoomDirtyState::Dispose() {
    _cleanSpot.ITEM_FINISHED() -= {this, &RoomDirtyState::OnCleaned};
    _cleanSpot.ITEM_FINISHED_BY_PLAYER() -= {this, &RoomDirtyState::OnCleaned};
    _gameManager->RemoveItem(&_cleanSpot);
    RoomUpdateState::Dispose();
}

}  // namespace Game::Level
