/*
 * Shows a ticket as owned, for sale or discounted, and leads from its buy button to the pack
 * popup. SetUp works out the state anew at each call and starts or ends the discount countdown to
 * match. OnHide stops the countdown, and the next SetUp resumes it from the stored sale start, so
 * no time is lost while it stands still.
 */
#include "game/shop/UIFundTicket.h"

#include "game/shop/MoorvaleFundController.h"
#include "game/shop/ShopTimeText.h"
#include "game/shop/UIFundPackPopup.h"
#include "kit/utils/DateUtils.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIFundTicket);

void UIFundTicket::VisitFields(Platform::FieldVisitor& v) {
    using Orl::Config::FundPackType;
    v.Enum("_packType", _packType, {{"Silver", FundPackType::Silver}, {"Gold", FundPackType::Gold}})
        .Field("_objCheck", _objCheck)
        .Field("_objDiscount", _objDiscount)
        .Field("_btnBuy", _btnBuy)
        .Field("_txtDiscount", _txtDiscount)
        .Field("_txtDiscountTimer", _txtDiscountTimer);
}

// The click listener is added here and not in SetUp, which runs many times and would add one more
// listener at each call.
void UIFundTicket::Awake() {
    Platform::Handle<UIFundTicket> self(this);
    if (auto* b = _btnBuy.Get())
        b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnBuyClick();
        });
}

void UIFundTicket::SetUp() {
    const bool owned = MoorvaleFundController::HasPurchasedPack(_packType, 0);
    if (auto* o = _objCheck.Get()) o->SetActive(owned);
    if (auto* b = _btnBuy.Get()) b->gameObject()->SetActive(!owned);
    auto* fund = MoorvaleFundController::IsInstanceValid() ? MoorvaleFundController::Instance() : nullptr;
    // An owned ticket shows no discount, even while the sale goes on for the other one.
    const bool sale = !owned && fund && fund->IsHavingSale();
    if (auto* o = _objDiscount.Get()) o->SetActive(sale);
    // The stop comes before the early return, so a ticket just bought, or one whose sale is over,
    // also loses its running countdown.
    StopCoroutine(_discountTimer);
    if (!sale) return;
    _discountTimer = StartCoroutine(DiscountCountDown());
    const auto* record =
        MoorvaleFundController::GetConfigShopByPackType(_packType, MoorvaleFundController::GetHotel(), true);
    // A record with a discount of 30 gives "-30%".
    if (auto* t = _txtDiscount.Get()) t->SetText("-" + std::to_string(record ? record->Discount : 0) + "%");
}

Platform::Async::Routine UIFundTicket::DiscountCountDown() {
    auto* fund = MoorvaleFundController::IsInstanceValid() ? MoorvaleFundController::Instance() : nullptr;
    int64_t remaining = (fund ? fund->FundSaleStartTime() : 0) + MoorvaleFundController::_saleDuration -
                        Dask::Utils::DateUtils::UtcSecondNow();
    while (remaining > 0) {
        // Lowered before it is shown, so with 3600 seconds left the first text is made from 3599.
        --remaining;
        if (auto* t = _txtDiscountTimer.Get()) t->SetText(ShopTimeText::SaleHoursMinutes(remaining));
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
    }
    // The controller may have gone during the waits, so its validity is asked again before the
    // pointer taken at the start is used.
    if (fund && MoorvaleFundController::IsInstanceValid()) fund->ToggleFundSaleButton(false);
}

void UIFundTicket::OnHide() {
    StopCoroutine(_discountTimer);
}

void UIFundTicket::OnBuyClick() {
    if (MoorvaleFundController::HasPurchasedPack(_packType, 0)) return;
    // The ticket's own type is not passed on, because the popup shows all packs of the world
    // together.
    UIFundPackPopup::Open(MoorvaleFundController::GetHotel());
}

}  // namespace Game::Shop
