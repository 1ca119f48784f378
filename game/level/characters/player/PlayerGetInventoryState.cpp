/*
 * Plays only the throw, leaving out the base Initialize and its subscriptions.
 */
#include "game/level/characters/player/PlayerGetInventoryState.h"

#include "game/level/characters/PlayerController.h"

namespace Game::Level {

void PlayerGetInventoryState::Initialize() {
    if (auto* view = _player->View()) view->Throw();
}

}  // namespace Game::Level
