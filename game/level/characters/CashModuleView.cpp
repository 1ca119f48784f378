#include "game/level/characters/CashModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(CashModuleView);

}  // namespace Game::Level
