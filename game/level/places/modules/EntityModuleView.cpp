#include "game/level/places/modules/EntityModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(EntityModuleView);

}  // namespace Game::Level
