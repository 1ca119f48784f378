#include "game/level/places/modules/SaunaModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(SaunaModuleView);

}  // namespace Game::Level
