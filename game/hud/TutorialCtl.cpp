#include "game/hud/TutorialCtl.h"

#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(TutorialCtl);

}  // namespace Game::UI
