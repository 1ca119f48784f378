#include "game/hud/PlayerGuideArrowManager.h"

namespace Game::UI {}  // namespace Game::UI
