/*
 * Opens the world map popup once on entry and sets the standing pose, then lets PlayerItemState
 * take the spot out of the search.
 */
#include "game/level/characters/player/PlayerElevatorState.h"

#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopupName.h"

namespace Game::Level {

void PlayerElevatorState::Initialize() {
    Dask::UI::UIManager::ShowPopup(Dask::UI::ToString(Dask::UI::UIPopupName::WorldMapPopup));
    if (auto* v = _player->View()) {
        v->SetLayerWeight(CarriedCount());
        v->PlayIdleAnimation();
    }
    PlayerItemState::Initialize();
}

}  // namespace Game::Level
