/*
 * Starts or stops automatic play on the level's current player, looked up at every switch because
 * it may be absent.
 */
#include "game/states/PlayerAutoPlay.h"

#include "game/core/level/GameManager.h"
#include "game/level/characters/PlayerController.h"

namespace Game::States {

void PlayerAutoPlay::SetAutoPlay(bool on) {
    auto* player = _gameManager.Player.get();
    if (!player) return;
    if (on)
        player->StartAutoPlay();
    else
        player->StopAutoPlay();
}

}  // namespace Game::States
