#include "game/level/characters/Joystick.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(Joystick);

}  // namespace Game::Level
