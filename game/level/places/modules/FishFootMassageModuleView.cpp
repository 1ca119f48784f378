#include "game/level/places/modules/FishFootMassageModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(FishFootMassageModuleView);

}  // namespace Game::Level
