/*
 * Passes both price questions to the live shop controller, and answers 0 while there is no
 * instance of it.
 */
#include "game/shop/ShopCashPrices.h"

#include "game/shop/ShopIAPController.h"

namespace Game::Shop {

int ShopCashPrices::Lowest() const {
    return ShopIAPController::IsInstanceValid() ? ShopIAPController::Instance()->GetLowest() : 0;
}

int ShopCashPrices::Highest() const {
    return ShopIAPController::IsInstanceValid() ? ShopIAPController::Instance()->GetHighest() : 0;
}

}  // namespace Game::Shop
