#include "game/level/places/modules/ToiletModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(ToiletModuleView);

}  // namespace Game::Level
