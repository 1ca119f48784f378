#include "game/level/characters/CameraController.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(CameraController);

}  // namespace Game::Level
