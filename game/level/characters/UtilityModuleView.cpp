#include "game/level/characters/UtilityModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(UtilityModuleView);

}  // namespace Game::Level
