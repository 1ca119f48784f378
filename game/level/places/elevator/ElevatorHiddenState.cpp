/*
 * Hides the elevator and waits for an area purchase; when the bought area has the elevator's
 * number, CheckIsPurchasable decides what follows.
 */
#include "game/level/places/elevator/ElevatorHiddenState.h"

namespace Game::Level {

void ElevatorHiddenState::Initialize() {
    _area = _gameManager->FindArea(_elevator->Model.Area);
    ShowHud(false);
    ShowMeshes(false);
    if (auto* v = _elevator->View()) {
        v->HideWallsPurchasedState();
        v->HideWallsHiddenState();
    }
    _gameManager->AREA_PURCHASED() += {this, &ElevatorHiddenState::OnAreaPurchased};
}

void ElevatorHiddenState::OnAreaPurchased(AreaController* area) {
    if (!area || !_area || area->Number != _area->Number) return;
    CheckIsPurchasable();
}

void ElevatorHiddenState::Dispose() {
    // Must mirror the subscription in Initialize, or the event would keep calling a state that has
    // ended.
    _gameManager->AREA_PURCHASED() -= {this, &ElevatorHiddenState::OnAreaPurchased};
}

}  // namespace Game::Level
