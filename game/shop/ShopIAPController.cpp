#include "game/shop/ShopIAPController.h"

#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"

namespace Game::Shop {

REGISTER_COMPONENT(ShopIAPController);

void ShopIAPController::OnClickOfferButton(std::function<void()> callback) {
    Game::Log::Info("[ShopIAPController] No offer runs: the offer button's tap opens nothing");
    if (callback) callback();
}

}  // namespace Game::Shop
