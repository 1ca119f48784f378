#include "game/services/AnalyticsTimerService.h"

namespace Game::Services {}  // namespace Game::Services
