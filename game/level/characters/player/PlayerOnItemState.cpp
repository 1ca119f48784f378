#include "game/level/characters/player/PlayerOnItemState.h"

namespace Game::Level {

void PlayerOnItemState::Initialize() {
    if (auto* v = _player->View()) {
        v->SetLayerWeight(CarriedCount());
        v->PlayIdleAnimation();
    }
    PlayerItemState::Initialize();
}

void PlayerOnItemState::PlayerOnItem() {
    // The spot throttles itself to one PLAYER_ON_ITEM per 0.2 s of frame time.
    if (_item) _item->FirePlayerOnItem(static_cast<float>(_timer->DeltaTime()));
}

}  // namespace Game::Level
