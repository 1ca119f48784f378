/*
 * Shows the elevator's meshes but no HUD, and subscribes to nothing that would lead out of this
 * state.
 */
#include "game/level/places/elevator/ElevatorNoHotelSceneState.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

void ElevatorNoHotelSceneState::Initialize() {
    ShowHud(false);
    ShowMeshes(true);
    if (auto* v = _elevator->View()) {
        v->HideWallsPurchasedState();
        v->HideWallsHiddenState();
    }
}

}  // namespace Game::Level
