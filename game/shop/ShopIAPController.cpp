#include "game/shop/ShopIAPController.h"

#include "platform/engine/GameObject.h"

namespace Game::Shop {

REGISTER_COMPONENT(ShopIAPController);

}  // namespace Game::Shop
