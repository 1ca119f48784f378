#include "game/hud/NoticeManager.h"

#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(NoticeManager);

}  // namespace Game::UI
