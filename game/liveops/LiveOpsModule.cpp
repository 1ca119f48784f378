#include "game/liveops/LiveOpsModule.h"

namespace Game::LiveOps {}  // namespace Game::LiveOps
