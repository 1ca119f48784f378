/*
 * Fills and runs the offer popup from showing to purchase. A showing takes its parameter, looks up
 * the pack's shop record, fills prices, texts and reward rows, and for the event pack starts the
 * window's countdown. _record ties the steps together: SetUp chooses it, and the reward rows, the
 * price panels and the purchase read it, so SetUp has to come first. Two routines tick once a
 * second, one for the time left and one that retries the prices until the store knows them; hiding
 * stops both.
 */
#include "game/shop/UILiveOpOfferPopup.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/OfferAnalytics.h"
#include "game/shop/ShopPurchase.h"
#include "game/shop/ShopTimeText.h"
#include "game/shop/UIFundRewardItem.h"
#include "game/ui/UIIcon.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"

namespace Game::Shop {

REGISTER_COMPONENT(UILiveOpOfferPopup);

using Game::LiveOps::LiveOpsManager;
using Orl::Config::ConfigManager;

namespace {

// Null when the manager has no valid instance; callers then go on without event assets and with a
// remaining time of zero.
LiveOpsManager* LiveOps() {
    return LiveOpsManager::IsInstanceValid() ? LiveOpsManager::Instance() : nullptr;
}

void SetText(const Platform::Handle<Platform::UI::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->SetText(text);
}

}  // namespace

void UILiveOpOfferPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_txtPackTitle", _txtPackTitle)
        .Field("_txtPackDescription", _txtPackDescription)
        .Field("_txtOldPrice", _txtOldPrice)
        .Field("_txtOldTokenPrice", _txtOldTokenPrice)
        .Field("_txtPrice", _txtPrice)
        .Field("_txtTokenPrice", _txtTokenPrice)
        .Field("_txtDiscount", _txtDiscount)
        .Field("_txtTimer", _txtTimer)
        .Field("_objTimer", _objTimer)
        .Field("_objDiscount", _objDiscount)
        .Field("_bgParent", _bgParent)
        .Field("_objPrice", _objPrice)
        .Field("_objPriceToken", _objPriceToken)
        .Field("_imgSkin", _imgSkin)
        .Field("_rewardTemplate", _rewardTemplate)
        .Field("_rewardParent", _rewardParent)
        .Field("_btnBuy", _btnBuy)
        .Field("_btnSwitchPurchaseType", _btnSwitchPurchaseType);
}

void UILiveOpOfferPopup::OnInit() {
    UIPopupOrl::OnInit();
    // The listeners hold a handle instead of a raw this, so a click that arrives after the popup
    // is gone finds null and does nothing.
    Platform::Handle<UILiveOpOfferPopup> self(this);
    if (auto* b = _btnBuy.Get())
        b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnClickBuyPack();
        });
    if (auto* b = _btnSwitchPurchaseType.Get())
        b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnClickSwitchPurchaseType();
        });
}

void UILiveOpOfferPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    // The cast gives null for a missing parameter and for one of another type alike, so both fall
    // back to the default below.
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    // The live-event manager opens the offer without a parameter: it only ever offers the event
    // pack, so a showing without one shows that pack rather than an empty popup.
    if (!_param) _param = std::make_shared<Param>();
    // The order matters: SetUp picks _record, and the two calls after it read it for the rewards,
    // the skin and the price panels.
    SetUp();
    SetUpUI();
    ChangeUIToQuorPurchase();
}

// Runs again on each purchase type switch, not just once per showing. The previous price retry is
// stopped first so that two never run side by side. Before the first showing there is no
// parameter, and a switch made then leaves the records alone.
void UILiveOpOfferPopup::SetUp() {
    StopCoroutine(_refreshPrice);
    if (!_param) return;
    auto& table = ConfigManager::ConfigShop;
    _record = table.GetById(static_cast<int>(_param->PackId));
    _nonDiscountedRecord = table.GetById(static_cast<int>(ShopItemId::LiveOpsOffer));
    const bool eventPack = _param->PackId == ShopItemId::LiveOpsOffer;
    // Old prices always come from the event pack's record. When that pack is itself the one sold,
    // both records are the same row, so the old prices and the discount badge are hidden instead
    // of showing one price twice.
    if (eventPack) {
        if (auto* o = _objDiscount.Get()) o->SetActive(false);
        for (auto* t : {_txtOldPrice.Get(), _txtOldTokenPrice.Get()})
            if (t) t->gameObject()->SetActive(false);
        _record = _nonDiscountedRecord;
        // A restarted countdown reads the time left from the manager again, so restarting it on a
        // switch loses no time.
        StopCoroutine(_countDown);
        _countDown = StartCoroutine(CountDown());
        if (_record) OfferAnalytics::LogOfferTap(_record->ProductId);
    }
    if (!FillPrices()) _refreshPrice = StartCoroutine(RefreshPrice());
}

// Returns whether the prices are final. A missing record also returns true: there is nothing to
// wait for, and false would keep the retry routine running for the whole showing.
bool UILiveOpOfferPopup::FillPrices() {
    if (!_record || !_nonDiscountedRecord) return true;
    // Both packs must be known before token prices are shown. Until then the token labels repeat
    // the plain price text, so they are never left with the template's text.
    const bool known = ShopPurchase::IsKnown(*_record) && ShopPurchase::IsKnown(*_nonDiscountedRecord);
    SetText(_txtOldPrice, ShopPurchase::PriceText(*_nonDiscountedRecord));
    SetText(_txtPrice, ShopPurchase::PriceText(*_record));
    SetText(_txtOldTokenPrice, known ? ShopPurchase::TokenPriceText(*_nonDiscountedRecord)
                                     : ShopPurchase::PriceText(*_nonDiscountedRecord));
    SetText(_txtTokenPrice,
            known ? ShopPurchase::TokenPriceText(*_record) : ShopPurchase::PriceText(*_record));
    return known;
}

// Waits before each try because SetUp has just made one. It ends itself on the first call that
// finds both prices known.
Platform::Async::Routine UILiveOpOfferPopup::RefreshPrice() {
    while (true) {
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
        if (FillPrices()) co_return;
    }
}

void UILiveOpOfferPopup::SetUpUI() {
    auto* liveOps = LiveOps();
    const auto* assets = liveOps && liveOps->HasLiveOpsAssets() ? &liveOps->LiveOpsAssets() : nullptr;
    using Dask::Localization::LocalizationCategory;
    using Dask::Localization::TextLocalizer;
    if (assets) {
        SetText(_txtPackTitle,
                TextLocalizer::GetString(assets->LiveOpsOfferTitleKey, LocalizationCategory::LiveOps));
        SetText(_txtPackDescription,
                TextLocalizer::GetString(assets->LoveOpsOfferDesckey, LocalizationCategory::LiveOps));
        // The background is made only while _bg is empty; later calls, including purchase type
        // switches, keep the one already there.
        if (!assets->LiveOpsOfferBg.empty() && !_bg.Get())
            if (auto tmpl = Platform::Resources::LoadTemplate(assets->LiveOpsOfferBg))
                _bg = Platform::Handle<Platform::GameObject>(
                    Platform::Object::Instantiate(*tmpl, _bgParent.Get()));
    }
    // Old rows go before the early return below, so a showing without a record has no rewards left
    // over from the one before.
    ClearRewardLines();
    auto* tmpl = _rewardTemplate.Get();
    // The template serves only as the source of the copies: it stays hidden, and each copy is
    // switched on by itself.
    if (tmpl) tmpl->gameObject()->SetActive(false);
    if (!_record) return;
    if (tmpl)
        for (const auto& item : const_cast<Orl::Config::ConfigShopRecord*>(_record)->ListRewards()) {
            auto* line = Platform::Object::Instantiate(tmpl, _rewardParent.Get());
            line->gameObject()->SetActive(true);
            line->SetUp(item.Count, GetSpriteFromItemType(item.Type), 0);
            _rewardItemList.emplace_back(line);
        }
    if (auto* img = _imgSkin.Get())
        img->SetSpritePath(
            Game::UI::UIIcon::PicturePath(std::to_string(_record->SkinId), Orl::OrlItemType::Skin, 1)
                .value_or(""));
}

// Currency pictures vary with the current hotel, while the event's own items take their sprites
// from the event assets. Without those assets, and for types not listed, there is no sprite path.
std::string UILiveOpOfferPopup::GetSpriteFromItemType(Orl::OrlItemType type) const {
    using Orl::OrlItemType;
    auto* liveOps = LiveOps();
    const auto* assets = liveOps && liveOps->HasLiveOpsAssets() ? &liveOps->LiveOpsAssets() : nullptr;
    switch (type) {
        case OrlItemType::Cash:
        case OrlItemType::Gem:
        case OrlItemType::Clover:
            return Game::UI::UIIcon::PicturePath("", type, MoorvaleFundController::GetHotel()).value_or("");
        case OrlItemType::LiveOpsItem1:
            return assets ? assets->LiveOpsItemSprite1 : "";
        case OrlItemType::LiveOpsItem2:
            return assets ? assets->LiveOpsItemSprite2 : "";
        case OrlItemType::LiveOpsPoint:
            return assets ? assets->LiveOpsPointSprite : "";
        default:
            return "";
    }
}

// Exactly one of the two price objects is active. A pack that can't be bought with QUOR gets the
// same layout as the IAP choice, even while _purchaseType says QUOR.
void UILiveOpOfferPopup::ChangeUIToQuorPurchase() {
    const bool tokens = _purchaseType == PurchaseType::QUOR && _record && _record->QuorPurchasable;
    if (auto* o = _objPrice.Get()) o->SetActive(tokens);
    if (auto* o = _objPriceToken.Get()) o->SetActive(!tokens);
}

// Runs the whole setup again, so prices, reward rows and panels are rebuilt for the new type. The
// choice outlives the showing, as hiding doesn't reset it.
void UILiveOpOfferPopup::SetPurchaseType(Game::Shop::PurchaseType type) {
    _purchaseType = type;
    SetUp();
    SetUpUI();
    ChangeUIToQuorPurchase();
}

void UILiveOpOfferPopup::OnClickSwitchPurchaseType() {
    SetPurchaseType(_purchaseType == PurchaseType::IAP ? PurchaseType::QUOR : PurchaseType::IAP);
}

// Reads the time left once and then counts it down locally. With 2 seconds left it shows hours and
// minutes first, then the times for 1 and 0 with seconds, then closes the popup. With no manager
// the time is 0, so the popup closes without waiting.
Platform::Async::Routine UILiveOpOfferPopup::CountDown() {
    auto* liveOps = LiveOps();
    int64_t remaining = liveOps ? liveOps->GetLiveOpsOfferRemainTime() : 0;
    SetText(_txtTimer, ShopTimeText::HoursMinutes(remaining));
    while (remaining > 0) {
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
        --remaining;
        SetText(_txtTimer, ShopTimeText::HoursMinutesSeconds(remaining));
    }
    Hide(false);
    // Looked up again because the manager may have gone during the waits.
    if (auto* manager = LiveOps()) manager->ResetOffer();
}

std::string UILiveOpOfferPopup::TimerText() const {
    auto* t = _txtTimer.Get();
    return t ? t->text() : "";
}

void UILiveOpOfferPopup::OnClickBuyPack() {
    auto* liveOps = LiveOps();
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    // Either source is enough to refuse a second purchase: the manager's own state or the purchase
    // stored in the model.
    const bool bought =
        (liveOps && liveOps->PurchasedOffer()) || (gm && gm->Model && gm->Model->LoadLiveOpsOfferPurchased());
    if (bought) return ShopPurchase::ShowAlreadyPurchased();
    if (!_record) return;
    ShopPurchase::Buy(*_record, _purchaseType);
}

void UILiveOpOfferPopup::ClearRewardLines() {
    // The handle is checked because a row may already have been destroyed. The row's whole object
    // is destroyed, not just its component.
    for (auto& line : _rewardItemList)
        if (auto* l = line.Get()) Platform::Object::Destroy(l->gameObject());
    _rewardItemList.clear();
}

void UILiveOpOfferPopup::OnHiding() {
    UIPopupOrl::OnHiding();
    StopCoroutine(_countDown);
    StopCoroutine(_refreshPrice);
    // The callback is taken out of the parameter before it is called, so it runs at most once,
    // even if it leads back here or the same parameter is used again.
    if (_param && _param->OnClosedCallback) std::exchange(_param->OnClosedCallback, nullptr)();
    ClearRewardLines();
}

}  // namespace Game::Shop
