#include "game/services/PlayerStateSnapshotService.h"

namespace Game::Services {}  // namespace Game::Services
