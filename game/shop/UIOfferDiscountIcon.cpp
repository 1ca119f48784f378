/*
 * Counts down the current offer on its button and moves the offer loop on at zero. The time left
 * is worked out from the controller at each start and then kept in _remainSeconds, which only the
 * counting routine changes. The badge is set separately and doesn't affect the count.
 */
#include "game/shop/UIOfferDiscountIcon.h"

#include <cstdio>

#include "game/core/util/OrlUtil.h"
#include "game/shop/OfferController.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIOfferDiscountIcon);

void UIOfferDiscountIcon::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_offerBonus", _offerBonus)
        .Field("_txtOfferBonus", _txtOfferBonus)
        .Field("_txtCounter", _txtCounter);
}

void UIOfferDiscountIcon::Start() {
    SetOfferDiscountTimeRemain();
}

void UIOfferDiscountIcon::ShowOfferDiscountIcon(int discount) {
    if (auto* badge = _offerBonus.Get()) badge->SetActive(true);
    if (auto* text = _txtOfferBonus.Get()) text->SetText("-" + std::to_string(discount) + "%");
}

void UIOfferDiscountIcon::HideOfferDiscountIcon() {
    if (auto* badge = _offerBonus.Get()) badge->SetActive(false);
}

void UIOfferDiscountIcon::SetOfferDiscountTimeRemain() {
    StopCoroutine(_counting);
    // A hidden button starts no routine; the old count is already stopped by then, so a new call
    // is needed once it is shown.
    if (!isActiveAndEnabled()) return;
    _counting = StartCoroutine(Counting());
}

Platform::Async::Routine UIOfferDiscountIcon::Counting() {
    auto* offers = OfferController::Instance();
    if (!offers) co_return;
    // The controller's value is subtracted as time already used: a duration of 2 hours and a value
    // of 600 leave 7200 - 600 = 6600 seconds.
    _remainSeconds =
        static_cast<int>(offers->GetCurrentOfferDuration() * 3600LL - offers->GetOfferRemainTime());
    for (;;) {
        if (_remainSeconds <= 0) {
            if (auto* o = OfferController::Instance()) o->SetNextOffer();
            co_return;
        }
        // Lowered before it is shown, so 6600 first appears as 01:49:59, and 00:00:00 stays up for
        // a second before the next offer is set.
        --_remainSeconds;
        if (auto* text = _txtCounter.Get()) {
            const auto [days, hours, minutes, seconds] = Orl::OrlUtil::HandleTime(_remainSeconds);
            (void)days;
            char buf[16];
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
            text->SetText(buf);
        }
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
    }
}

}  // namespace Game::Shop
