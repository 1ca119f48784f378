#include "game/level/places/modules/UINotificationModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(UINotificationModuleView);

}  // namespace Game::Level
