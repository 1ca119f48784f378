#include "game/account/PlayerDataManager.h"

#include "platform/engine/GameObject.h"

namespace Game::Account {
REGISTER_COMPONENT(PlayerDataManager);
}
