#include "game/level/places/modules/ReceptionModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(ReceptionModuleView);

}  // namespace Game::Level
