#pragma once
// What the no-ads and the premium pack popups share: a pack of the offer loop on sale with the full
// price struck through, its discount and a countdown to the offer's end, or after the end (or when
// opened for the plain pack) the full-price pack alone; and its purchase through the store. The
// popup is kept between showings, so a sale showing shows the badge, the countdown and the old
// price again after a plain one hid them.
#include <memory>

#include "game/shop/OfferController.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/async/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orl::Config {
struct ConfigShopRecord;
}

namespace Game::Shop {

class UIPackOfferPopup : public Game::UI::UIPopupOrl {
public:
    using Param = OfferController::PackPopupParam;

    void VisitFields(Platform::FieldVisitor& v) override;
    void SetUp();
    // Whether this showing sells the pack at a discount.
    bool IsSale() const { return _isSale; }
    const Orl::Config::ConfigShopRecord* Record() const {
        return const_cast<UIPackOfferPopup*>(this)->SoldRecord();
    }

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnHiding() override;
    void Buy();

    // The full-price pack of the family, and whether a pack id is one.
    virtual int FullPriceId() const = 0;
    virtual bool IsFullPriceId(int id) const = 0;
    virtual bool IsOwned() const = 0;
    // The popup's own slot for the pack this showing sells (the sale pack, or the full-price one).
    virtual const Orl::Config::ConfigShopRecord*& SoldRecord() = 0;
    virtual void OnSetUpDone() {}

    Platform::Handle<Platform::UI::Text> _oldPriceText, _priceText, _discountText, _txtTimer;
    Platform::Handle<Platform::GameObject> _timer, _discount;
    Platform::Handle<Platform::UI::Button> _btnBuy;
    const Orl::Config::ConfigShopRecord* _nonDiscountedRecord = nullptr;
    std::shared_ptr<Param> _param;

private:
    Platform::Async::Routine CountDown();
    Platform::Async::Routine RefreshPrice();
    bool FillPrices();
    void StopRoutines();

    Platform::Async::Coroutine _countDown;
    Platform::Async::Coroutine _refresh;
    bool _isSale = false;
};

}  // namespace Game::Shop
