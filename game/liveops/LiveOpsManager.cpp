#include "game/liveops/LiveOpsManager.h"

#include "platform/engine/GameObject.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(LiveOpsManager);

}  // namespace Game::LiveOps
