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
    const Orl::Config::ConfigShopRecord*& SoldRecord() override { return _noAdsRecord; }

private:
    // The pack this showing sells: the discounted offer, or the full-price pack after the sale.
    const Orl::Config::ConfigShopRecord* _noAdsRecord = nullptr;
};

}  // namespace Game::Shop
