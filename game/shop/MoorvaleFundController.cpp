#include "game/shop/MoorvaleFundController.h"

#include "platform/engine/GameObject.h"

namespace Game::Shop {

REGISTER_COMPONENT(MoorvaleFundController);

}  // namespace Game::Shop
