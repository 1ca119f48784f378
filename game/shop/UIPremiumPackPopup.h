#pragma once
// Sells the premium pack (no interstitial or banner ads, the premium skin and mount; in its
// alternative form also no rewarded ads) as a timed offer of the offer loop or from a skin.
#include "game/shop/ShopItemId.h"
#include "game/shop/UIPackOfferPopup.h"

namespace Game::Shop {

class UIPremiumPackPopup : public UIPackOfferPopup {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnClickBuyPack() { Buy(); }

protected:
    int FullPriceId() const override;
    bool IsFullPriceId(int id) const override {
        return id == static_cast<int>(ShopItemId::PremiumPack) ||
               id == static_cast<int>(ShopItemId::PremiumPackAlt);
    }
    bool IsOwned() const override;
    void OnSetUpDone() override;
    const Orl::Config::ConfigShopRecord*& SoldRecord() override { return _record; }

private:
    // The pack this showing sells: the discounted offer, or the full-price pack after the sale.
    const Orl::Config::ConfigShopRecord* _record = nullptr;
    Platform::Handle<Platform::UI::Text> _txtDescription;
};

}  // namespace Game::Shop
