#include "game/progression/DailyQuestController.h"

#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(DailyQuestController);

}  // namespace Game::Progression
