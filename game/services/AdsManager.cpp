#include "game/services/AdsManager.h"

#include "platform/engine/GameObject.h"

namespace Game::Services {
REGISTER_COMPONENT(AdsManager);
}
