/*
 * Tells the shared popup whether the pack is already bought, which blocks a second purchase;
 * without a valid controller it answers no.
 */
#include "game/shop/UINoAdsPackPopup.h"

#include "game/shop/ShopIAPController.h"
#include "platform/engine/ComponentRegistry.h"

namespace Game::Shop {

REGISTER_COMPONENT(UINoAdsPackPopup);

bool UINoAdsPackPopup::IsOwned() const {
    return ShopIAPController::IsInstanceValid() && ShopIAPController::Instance()->HasPurchasedRemoveAdsPack();
}

}  // namespace Game::Shop
