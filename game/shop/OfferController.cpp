#include "game/shop/OfferController.h"

#include "platform/engine/GameObject.h"

namespace Game::Shop {

REGISTER_COMPONENT(OfferController);

}  // namespace Game::Shop
