#include "game/shop/ShopIAPController.h"

#include <cmath>
#include <limits>

#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"

namespace Game::Shop {

REGISTER_COMPONENT(ShopIAPController);

void ShopIAPController::OnClickOfferButton(std::function<void()> callback) {
    Game::Log::Info("[ShopIAPController] No offer runs: the offer button's tap opens nothing");
    if (callback) callback();
}

int ShopIAPController::GemCostAtDeal(int cash, int cashShopValue) {
    if (cash < 1) return 1;
    const float deal = static_cast<float>(cashShopValue <= 0 ? 30 : cashShopValue);
    const float gems = std::ceil(static_cast<float>(cash) * 5.0f / (deal + deal));
    // A small deal can price past the int range: clamped first, never converted out of range.
    if (gems >= 2147483520.0f) return std::numeric_limits<int>::max();
    const int whole = static_cast<int>(gems);
    return whole <= 1 ? 1 : whole;
}

}  // namespace Game::Shop
