#pragma once
// Sells the no-ads pack as a timed offer of the offer loop.
#include "game/shop/ShopItemId.h"
#include "game/shop/UIPackOfferPopup.h"

namespace Game::Shop {

class UINoAdsPackPopup : public UIPackOfferPopup {
public:
    void OnClickBuyNoadsPack() { Buy(); }

protected:
    int FullPriceId() const override { return static_cast<int>(ShopItemId::NoAdsPack); }
    bool IsFullPriceId(int id) const override { return id == static_cast<int>(ShopItemId::NoAdsPack); }
    bool IsOwned() const override;
};

}  // namespace Game::Shop
