#include "game/hud/RateUsManager.h"

#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(RateUsManager);

}  // namespace Game::UI
