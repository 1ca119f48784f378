#include "game/liveops/LiveOpsModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(LiveOpsModuleView);

}  // namespace Game::LiveOps
