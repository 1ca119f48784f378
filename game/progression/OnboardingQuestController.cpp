#include "game/progression/OnboardingQuestController.h"

#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(OnboardingQuestController);

}  // namespace Game::Progression
