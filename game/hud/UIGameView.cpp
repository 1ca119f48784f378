#include "game/hud/UIGameView.h"

#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(UIGameView);

}  // namespace Game::UI
