#include "game/level/characters/PlayerView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(PlayerView);

}  // namespace Game::Level
