#include "game/progression/DailyAttendanceManager.h"

#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(DailyAttendanceManager);

}  // namespace Game::Progression
