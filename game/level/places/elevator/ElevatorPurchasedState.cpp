/*
 * Runs the elevator once it is bought: the price board goes, the world-map spot shows, and a check
 * on the one-second tick opens or closes the doors by the player's distance. Level changes redraw
 * the outer walls. Dispose takes off the two handlers that Initialize puts on.
 */
#include "game/level/places/elevator/ElevatorPurchasedState.h"

#include "game/level/characters/PlayerController.h"

namespace Game::Level {

void ElevatorPurchasedState::Initialize() {
    ShowHud(false);
    ShowMeshes(true);
    ShowWorldMapSpot(true);
    UpdateOutsideWalls(WorldLvl());
    _gameManager->AddItem(_elevator->ShowHudItem());
    _gameManager->LEVEL_CHANGED() += {this, &ElevatorPurchasedState::OnLvlChanged};
    _timer->ONE_SECOND_TICK() += {this, &ElevatorPurchasedState::OnSecondTick};
}

void ElevatorPurchasedState::OnSecondTick() {
    auto* view = _elevator->View();
    auto* player = _gameManager->Player.Buffs();
    if (!view || !player) return;
    const Platform::Vector3 d = player->GetPlayerPosition() - view->transform()->position();
    // Squared lengths are compared, so no root is needed: the limit is 8 * 8 = 64. An offset of
    // (3, 0, 4) gives 25 and opens the doors; a player exactly 8 away closes them.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= _openDoorDistance * _openDoorDistance)
        view->CloseDoor();
    else
        view->OpenDoor();
}

void ElevatorPurchasedState::Dispose() {
    // The world-map spot stays registered: it is the elevator's whole use from here on.
    _gameManager->LEVEL_CHANGED() -= {this, &ElevatorPurchasedState::OnLvlChanged};
    _timer->ONE_SECOND_TICK() -= {this, &ElevatorPurchasedState::OnSecondTick};
}

}  // namespace Game::Level
