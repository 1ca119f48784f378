/*
 * Keeps a room out of sight and listens to progress, area purchases and level changes until it can
 * be sold, then hands over to the ready-to-purchase state. An area purchase runs the same check as
 * a progress change, so either one can trigger the offer. In a bought area the walls are drawn in
 * their unpurchased look even though the room itself stays hidden.
 */
#include "game/level/places/rooms/RoomHiddenState.h"

#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/rooms/RoomLessons.h"
#include "game/level/places/rooms/RoomReadyToPurchaseState.h"

namespace Game::Level {

void RoomHiddenState::Initialize() {
    _room->ShowHud(false);
    _room->ShowMeshes(false);
    _room->Model.IsLocked = false;
    // Walls are cleared first, so a room in an area not yet bought shows none.
    _room->HideWalls();
    if (AreaBought()) _room->UpdateWalls(false, WorldLvl());
    _gameManager->PROGRESS_CHANGED() += {this, &RoomHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() += {this, &RoomHiddenState::OnAreaPurchased};
    _gameManager->LEVEL_CHANGED() += {this, &RoomHiddenState::OnLevelChanged};
}

void RoomHiddenState::OnProgressChanged(int progress) {
    if (!EntityUpdatableController::IsPurchasable(AreaBought(), progress, _room->Model.TargetPurchaseValue))
        return;
    // Held for the cleaning lesson: the tutorial offers it when that lesson ends.
    if (RoomLessons::WaitsForCleaning(*_room)) return;
    // Both pointers go into locals before the switch, so the camera calls below read nothing from
    // this state once it has been replaced.
    RoomController* room = _room;
    const Game::UI::GameView* gameView = _gameView;
    room->SwitchToState(std::make_unique<RoomReadyToPurchaseState>());
    // The new place for sale is shown, and the camera comes back once it has been seen.
    PlaceCamera::Show(room->View(), room->Model.PricePurchase, false, gameView);
    PlaceCamera::AutoZoomOut(gameView);
}

void RoomHiddenState::OnAreaPurchased(AreaController* area) {
    if (!area || area->Number != _room->Model.Area) return;
    OnProgressChanged(Progress());
    if (_room->CurrentState() == this && AreaBought()) _room->UpdateWalls(false, WorldLvl());
}

void RoomHiddenState::OnLevelChanged(int level) {
    if (AreaBought()) _room->UpdateWalls(false, level);
}

void RoomHiddenState::Dispose() {
    _gameManager->PROGRESS_CHANGED() -= {this, &RoomHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() -= {this, &RoomHiddenState::OnAreaPurchased};
    _gameManager->LEVEL_CHANGED() -= {this, &RoomHiddenState::OnLevelChanged};
}

}  // namespace Game::Level
