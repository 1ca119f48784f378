/*
 * Looks up the level's game manager through a weak reference, giving null once expired.
 */
#include "game/states/PlayStateLevel.h"

#include "game/states/GamePlayState.h"

namespace Game::States {

Game::GameManager* PlayStateLevel::CurrentGameManager() const {
    return GamePlayState::gameManager.lock().get();
}

}  // namespace Game::States
