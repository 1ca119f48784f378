#include "game/level/places/LevelView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {
REGISTER_COMPONENT(LevelView);
}
