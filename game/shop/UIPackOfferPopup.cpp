/*
 * Drives the pack popups through two states, sale and full price, with SetUp as the single place
 * that decides between them. Subclasses supply the pack ids, the ownership check and the slot for
 * the sold record; prices, countdown and purchase here work through that slot. When the countdown
 * ends it marks the offer's time as used up in _param and calls SetUp again, which turns the open
 * popup into the full-price one. The price retry runs beside it until the store knows both
 * products.
 */
#include "game/shop/UIPackOfferPopup.h"

#include <fmt/format.h>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/shop/IAPManager.h"
#include "game/shop/UIShopItem.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Shop {

namespace {

void SetText(const Platform::Handle<Platform::UI::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->SetText(text);
}

// The current offer's length in seconds, so 2 hours give 7200. Without a controller the negative
// result is below any elapsed time from zero up, so no sale starts.
int64_t OfferSeconds() {
    const auto* offers = OfferController::Instance();
    return offers ? static_cast<int64_t>(offers->GetCurrentOfferDuration()) * 3600 : -3600;
}

}  // namespace

void UIPackOfferPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_oldPriceText", _oldPriceText)
        .Field("_priceText", _priceText)
        .Field("_discountText", _discountText)
        .Field("_txtTimer", _txtTimer)
        .Field("_timer", _timer)
        .Field("_discount", _discount)
        .Field("_btnBuy", _btnBuy);
}

void UIPackOfferPopup::OnInit() {
    UIPopupOrl::OnInit();
    Platform::Handle<UIPackOfferPopup> self(this);
    if (auto* b = _btnBuy.Get())
        b->onClick.AddListener([self] {
            if (auto* popup = self.Get()) popup->Buy();
        });
}

void UIPackOfferPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    SetUp();
}

void UIPackOfferPopup::StopRoutines() {
    StopCoroutine(_countDown);
    StopCoroutine(_refresh);
}

void UIPackOfferPopup::SetUp() {
    // SetUp runs at each showing and again when a sale ends, so routines from the previous run are
    // stopped before new ones start.
    StopRoutines();
    if (!_param) return;
    auto& table = Orl::Config::ConfigManager::ConfigShop;
    // A reference to the subclass's slot: the assignments below store the record there, where
    // Record, FillPrices and Buy read it.
    auto& sold = SoldRecord();
    sold = table.GetById(static_cast<int>(_param->PackId));
    _nonDiscountedRecord = table.GetById(FullPriceId());
    // A sale needs a discounted pack id, time not yet past the offer's end and an existing record.
    // With 7200 seconds, an elapsed 7200 still counts as a sale and 7201 doesn't. A sale pack
    // missing from the table falls back to the full-price one.
    _isSale =
        !IsFullPriceId(static_cast<int>(_param->PackId)) && _param->SecondElapse <= OfferSeconds() && sold;
    for (auto* part : {_timer.Get(), _discount.Get()})
        if (part) part->SetActive(_isSale);
    if (auto* t = _oldPriceText.Get()) t->gameObject()->SetActive(_isSale);
    if (!_isSale) {
        sold = _nonDiscountedRecord;
    } else {
        auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
        const auto* model = gm ? gm->Model : nullptr;
        Brisko::Analytics::AnalyticsManager::LogEvent(
            "offer_tap", {{"play_mode", std::string(model && model->Hotel == 2 ? "World2" : "World1")},
                          {"level", model ? model->LoadLvl() : 0},
                          {"product_id", sold->ProductId}});
        _countDown = StartCoroutine(CountDown());
    }
    SetText(_discountText, "-" + _param->DiscountPercent + "%");
    if (!FillPrices()) _refresh = StartCoroutine(RefreshPrice());
    OnSetUpDone();
}

// Returns true when no retry is needed, which includes a missing record. Store prices are used
// only when both products are found; otherwise both labels show the configured numbers, so the two
// prices are never a mix of both sources.
bool UIPackOfferPopup::FillPrices() {
    const auto* sold = SoldRecord();
    if (!sold || !_nonDiscountedRecord) return true;
    const auto full = UIShopItem::StoreProduct(_nonDiscountedRecord->ProductId);
    const auto paid = UIShopItem::StoreProduct(sold->ProductId);
    if (full && paid) {
        SetText(_oldPriceText, full->PriceText);
        SetText(_priceText, paid->PriceText);
        return true;
    }
    SetText(_oldPriceText, fmt::format("{}", _nonDiscountedRecord->Price));
    SetText(_priceText, fmt::format("{}", sold->Price));
    return false;
}

Platform::Async::Routine UIPackOfferPopup::RefreshPrice() {
    while (true) {
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
        if (FillPrices()) co_return;
    }
}

// Shows the time before checking it, so 00:00:00 is drawn even if nothing is left. At the end the
// elapsed time becomes one more than the total, for example 7201 of 7200, which fails SetUp's sale
// test. SetUp comes last because it stops this very routine.
Platform::Async::Routine UIPackOfferPopup::CountDown() {
    const int64_t total = OfferSeconds();
    int64_t remaining = total - (_param ? _param->SecondElapse : 0);
    while (true) {
        const auto [days, hours, minutes, seconds] =
            Orl::OrlUtil::HandleTime(std::max<int64_t>(remaining, 0));
        (void)days;
        SetText(_txtTimer, fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds));
        if (remaining <= 0) break;
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
        --remaining;
    }
    // Over: the same showing goes on with the full-price pack.
    if (_param) _param->SecondElapse = total + 1;
    SetUp();
}

void UIPackOfferPopup::Buy() {
    // Ownership is checked at the click, not at setup, so a pack bought while the popup is open is
    // refused too.
    if (IsOwned()) {
        Dask::UI::UIManager::ShowAlertMessage(
            Dask::Localization::TextLocalizer::GetString("txtAlreadyPurchased",
                                                         Dask::Localization::LocalizationCategory::NONE),
            Dask::UI::AlertType::Error);
        return;
    }
    auto* iap = IAPManager::Instance();
    const auto* sold = SoldRecord();
    if (!iap || !sold) {
        Game::Log::Error("[UIPackOfferPopup] no store or no pack: nothing is bought");
        return;
    }
    iap->Purchase(sold->ProductId);
}

void UIPackOfferPopup::OnHiding() {
    UIPopupOrl::OnHiding();
    StopRoutines();
    // Emptying the callback before the call keeps it from running twice for one parameter.
    if (_param && _param->OnClosedCallback) std::exchange(_param->OnClosedCallback, nullptr)();
}

}  // namespace Game::Shop
