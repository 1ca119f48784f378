#include "game/hud/GamePlayHudMediator.h"

namespace Game::UI {}  // namespace Game::UI
