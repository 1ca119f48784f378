#include "game/level/places/modules/UISpritesModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(UISpritesModuleView);

}  // namespace Game::Level
