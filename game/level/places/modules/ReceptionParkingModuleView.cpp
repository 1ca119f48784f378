#include "game/level/places/modules/ReceptionParkingModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(ReceptionParkingModuleView);

}  // namespace Game::Level
