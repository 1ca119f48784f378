#include "game/services/LocalNotification.h"

#include "platform/engine/GameObject.h"

namespace Game::Services {

REGISTER_COMPONENT(LocalNotification);

}  // namespace Game::Services
