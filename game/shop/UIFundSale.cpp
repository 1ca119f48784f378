/*
 * Counts a fund sale down to its end and then turns the sale button off, all in one coroutine that
 * SetTimer replaces at each restart.
 */
#include "game/shop/UIFundSale.h"

#include "game/shop/MoorvaleFundController.h"
#include "game/shop/ShopTimeText.h"
#include "kit/utils/DateUtils.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIFundSale);

void UIFundSale::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_txtCounter", _txtCounter);
}

void UIFundSale::SetTimer() {
    // Two countdowns running together would both lower _remainSeconds and make it fall twice as
    // fast.
    StopCoroutine(_counting);
    _counting = StartCoroutine(CountDownTime());
}

Platform::Async::Routine UIFundSale::CountDownTime() {
    auto* fund = MoorvaleFundController::IsInstanceValid() ? MoorvaleFundController::Instance() : nullptr;
    const int64_t start = fund ? fund->FundSaleStartTime() : 0;
    // With a start of 1000, a duration of 600 and the clock at 1200, 400 seconds remain. A sale
    // already over gives zero or less, so the loop is skipped and the button goes at once.
    _remainSeconds = start + MoorvaleFundController::_saleDuration - Dask::Utils::DateUtils::UtcSecondNow();
    while (_remainSeconds > 0) {
        --_remainSeconds;
        if (auto* t = _txtCounter.Get()) t->SetText(ShopTimeText::SaleHoursMinutes(_remainSeconds));
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
    }
    if (fund) fund->ToggleFundSaleButton(false);
}

}  // namespace Game::Shop
