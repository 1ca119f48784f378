/*
 * Counts the offer window down on its button, one second per step. Enabling the button and
 * SetLiveOpsOffer both lead to the same restart, which hides the badge, so a discount has to be
 * set after it to stay visible. The time left is read from the manager once per restart and then
 * counted locally.
 */
#include "game/shop/UILiveOpsOfferIcon.h"

#include "game/liveops/LiveOpsManager.h"
#include "game/shop/ShopTimeText.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Shop {

REGISTER_COMPONENT(UILiveOpsOfferIcon);

void UILiveOpsOfferIcon::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_discountBadge", _discountBadge)
        .Field("_txtDiscountBadge", _txtDiscountBadge)
        .Field("_txtCounter", _txtCounter);
}

void UILiveOpsOfferIcon::OnEnable() {
    // A shown button always counts: routines stop with their object, so the count that ran before
    // the button was last hidden is gone.
    SetLiveOpsOffer();
}

void UILiveOpsOfferIcon::SetLiveOpsOffer() {
    HideOfferDiscountIcon();
    // Without this stop, two counts would write to the same label and each would end the window.
    StopCoroutine(_counting);
    _counting = StartCoroutine(CountDown());
}

void UILiveOpsOfferIcon::ShowOfferDiscountIcon(int discount) {
    if (auto* badge = _discountBadge.Get()) badge->SetActive(true);
    if (auto* t = _txtDiscountBadge.Get()) t->SetText("-" + std::to_string(discount) + "%");
}

void UILiveOpsOfferIcon::HideOfferDiscountIcon() {
    if (auto* badge = _discountBadge.Get()) badge->SetActive(false);
}

// The first text has hours and minutes only; seconds appear from the first tick on. If no time is
// left at the start, the loop is skipped and the window is reset at once.
Platform::Async::Routine UILiveOpsOfferIcon::CountDown() {
    using Game::LiveOps::LiveOpsManager;
    if (!LiveOpsManager::IsInstanceValid()) co_return;
    int64_t remaining = LiveOpsManager::Instance()->GetLiveOpsOfferRemainTime();
    if (auto* t = _txtCounter.Get()) t->SetText(ShopTimeText::HoursMinutes(remaining));
    while (remaining > 0) {
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
        --remaining;
        if (auto* t = _txtCounter.Get()) t->SetText(ShopTimeText::HoursMinutesSeconds(remaining));
    }
    if (LiveOpsManager::IsInstanceValid()) LiveOpsManager::Instance()->ResetOffer();
}

}  // namespace Game::Shop
