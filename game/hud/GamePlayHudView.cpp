#include "game/hud/GamePlayHudView.h"

#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(GamePlayHudView);

}  // namespace Game::UI
