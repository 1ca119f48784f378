/*
 * Fills one shop entry from a table record and carries out its purchase. Setup may run many times
 * on the same object: it stops the old routines, keeps the record and its optional discounted
 * counterpart, and shows a gem price or a store price. While the store does not know the products,
 * RefreshPrice polls for them; CountDownTime runs an offer down and moves on to the next. A click
 * goes through OnButtonClick to Buy, which pays in gems on the spot or hands the product id to
 * IAPManager. Rebuild then has the owning popup set its entries up again.
 */
#include "game/shop/UIShopItem.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/services/AdsManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/OfferController.h"
#include "game/shop/ShopIAPController.h"
#include "game/shop/UIShopPopup.h"
#include "game/ui/UIIcon.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/MathUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIShopItem);
REGISTER_COMPONENT(UIShopItemContainer);

using Orl::OrlItem;
using Orl::OrlItemType;
using Orl::Config::ConfigShopRecord;
using Orl::Config::PackageType;
using Orl::Config::PowerType;

namespace {

ShopIAPController* Shop() {
    return ShopIAPController::IsInstanceValid() ? ShopIAPController::Instance() : nullptr;
}

void SetText(const Platform::Handle<Platform::UI::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->SetText(text);
}
void SetActive(const Platform::Handle<Platform::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

std::string PriceText(float price) {
    return fmt::format("{}", price);
}

// Tests only the no-ads and the premium pack. Without a shop controller nothing counts as owned,
// so the entry stays visible.
bool IsOwnedPack(const ConfigShopRecord& r) {
    auto* shop = Shop();
    if (!shop) return false;
    return (r.PackType == PackageType::NoAdsPack && shop->HasPurchasedRemoveAdsPack()) ||
           (r.PackType == PackageType::PremiumPack && shop->HasPurchasedPremiumPack());
}

}  // namespace

std::optional<Platform::StoreProduct> UIShopItem::StoreProduct(const std::string& productId) {
    auto* iap = IAPManager::Instance();
    if (!iap || !iap->Store() || productId.empty()) return std::nullopt;
    return iap->Store()->GetProduct(productId);
}

// A LocalPrice of 5 reads "0.005". Buy applies the same factor to the price it hands to the store,
// so the two must change together.
std::string UIShopItem::TokenPriceText(double localPrice) {
    return fmt::format("{}", localPrice * 0.001);
}

void UIShopItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_shopView", _shopView)
        .Field("_txtAmount", _txtAmount)
        .Field("_txtPrice", _txtPrice)
        .Field("_txtPriceToken", _txtPriceToken)
        .Field("_bgDisable", _bgDisable)
        .Field("_uiIcon", _uiIcon)
        .Field("_oldPriceText", _oldPriceText)
        .Field("_oldPriceTokenText", _oldPriceTokenText)
        .Field("_discountText", _discountText)
        .Field("_txtTimer", _txtTimer)
        .Field("_timer", _timer)
        .Field("_discount", _discount)
        .Field("_tokenUIGroup", _tokenUIGroup)
        .Field("_priceUIGroup", _priceUIGroup)
        .Field("_button", _button)
        .Field("_disabledButton", _disabledButton);
}

void UIShopItem::Awake() {
    Bind();
}

void UIShopItem::Bind() {
    // Awake and Setup both bind, whichever comes first; without the flag a click would run its
    // handler twice.
    if (_bound) return;
    _bound = true;
    Platform::Handle<UIShopItem> self(this);
    if (auto* b = _button.Get())
        b->onClick.AddListener([self] {
            if (auto* item = self.Get()) item->OnButtonClick();
        });
    if (auto* b = _disabledButton.Get())
        b->onClick.AddListener([self] {
            if (auto* item = self.Get()) item->OnClickDisabledItem();
        });
}

void UIShopItem::StopRoutines() {
    StopCoroutine(_countDown);
    StopCoroutine(_refreshPrice);
}

OrlItemType UIShopItem::ConvertPowerType(PowerType type) {
    switch (type) {
        case PowerType::Cash:
            return OrlItemType::Cash;
        case PowerType::Gem:
            return OrlItemType::Gem;
        case PowerType::LiveOpsItem1:
            return OrlItemType::LiveOpsItem1;
        // Package and the other types without a counterpart get the value 0, which Setup passes on
        // to the icon.
        default:
            return static_cast<OrlItemType>(0);
    }
}

void UIShopItem::SetBgDisable(bool disabled) {
    SetActive(_bgDisable, disabled);
    _isActive = !disabled;
}

void UIShopItem::Setup(ConfigShopRecord* record, ConfigShopRecord* discountRecord) {
    Bind();
    // Routines of the previous set-up would go on writing labels for the old record, so they stop
    // before it changes. A null record ends right after this, with the previous record kept.
    StopRoutines();
    if (!record) return;
    // An owned pack hides its whole object and leaves the fields as they were. Nothing below
    // activates the object again, so that is up to the caller before the next Setup.
    if (IsOwnedPack(*record)) {
        gameObject()->SetActive(false);
        return;
    }
    _record = record;
    _discountRecord = discountRecord;
    if (auto* icon = _uiIcon.Get())
        icon->Setup(std::to_string(record->Id), ConvertPowerType(record->Type), true, false);
    auto* shop = Shop();
    _cashAmount = shop ? shop->GetCashAmount(record->Id) : -1;
    // A controller amount below 1 shows the table's Amount instead. NiceCash gets an int here, so
    // 3,000,000,000 is capped at 2,147,483,647 rather than wrapping.
    const int64_t shown = _cashAmount >= 1 ? _cashAmount : record->Amount;
    SetText(_txtAmount,
            ::Utilities::MathUtil::NiceCash(static_cast<int>(std::min<int64_t>(shown, INT32_MAX))));
    SetBgDisable(false);
    const bool offer = discountRecord && discountRecord != record;
    // A reused entry sets its offer parts for each set-up: a pack that was on offer at the last
    // showing must not keep its badge.
    SetActive(_timer, offer);
    SetActive(_discount, offer);
    if (auto* t = _oldPriceText.Get()) t->gameObject()->SetActive(offer);
    if (auto* t = _oldPriceTokenText.Get()) t->gameObject()->SetActive(offer);
    switch (record->Type) {
        case PowerType::Cash:
        case PowerType::LiveOpsItem1: {
            auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
            // BuyForGems cuts the price to whole gems in the same way: 9.9 is tested as 9 in both
            // places, so the colour agrees with what a click accepts.
            const bool enough =
                gm && gm->IsEnoughResource(OrlItem(OrlItemType::Gem, static_cast<int>(record->Price)));
            if (auto* t = _txtPrice.Get())
                t->SetColor(enough ? Platform::Color{1, 1, 1, 1}
                                   : Platform::Color{254.0f / 255, 88.0f / 255, 28.0f / 255, 1});
            SetText(_txtPrice, PriceText(record->Price));
            break;
        }
        case PowerType::Gem:
        case PowerType::Package: {
            if (offer) {
                SetText(_discountText, "-" + std::to_string(discountRecord->Discount) + "%");
                _countDown = StartCoroutine(CountDownTime());
            }
            // An offer needs both products, the full-price one for the old price and the
            // discounted one for the price to pay. If either is missing, the entry is disabled,
            // shows the table's figures and starts polling.
            const bool known =
                StoreProduct(record->ProductId) && (!offer || StoreProduct(discountRecord->ProductId));
            if (!known) SetBgDisable(true);
            FillPrices(known);
            if (!known) _refreshPrice = StartCoroutine(RefreshPrice());
            break;
        }
        default:
            SetText(_txtPrice, PriceText(record->Price));
            break;
    }
    ChangeUIToQuorPurchase();
}

void UIShopItem::FillPrices(bool fromStore) {
    if (!_record) return;
    const bool offer = _discountRecord && _discountRecord != _record;
    const ConfigShopRecord& now = offer ? *_discountRecord : *_record;
    if (fromStore) {
        const auto base = StoreProduct(_record->ProductId);
        const auto paid = StoreProduct(now.ProductId);
        // Takes both prices or neither, so a store price is not put beside an old price from the
        // table.
        if (!base || !paid) return;
        if (offer) {
            SetText(_oldPriceText, base->PriceText);
            SetText(_oldPriceTokenText, TokenPriceText(base->LocalPrice));
        }
        SetText(_txtPrice, paid->PriceText);
        SetText(_txtPriceToken, TokenPriceText(paid->LocalPrice));
        return;
    }
    if (offer) {
        SetText(_oldPriceText, PriceText(_record->Price));
        SetText(_oldPriceTokenText, PriceText(_record->Price));
    }
    SetText(_txtPrice, PriceText(now.Price));
    SetText(_txtPriceToken, PriceText(now.Price));
}

// Waits before its first lookup because Setup has just made one. Each round writes table prices
// until both products are known, then the store's, and ends; it also ends when there is no record.
Platform::Async::Routine UIShopItem::RefreshPrice() {
    while (true) {
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
        if (!_record) co_return;
        const bool offer = _discountRecord && _discountRecord != _record;
        const bool known =
            StoreProduct(_record->ProductId) && (!offer || StoreProduct(_discountRecord->ProductId));
        FillPrices(known);
        ChangeUIToQuorPurchase();
        if (known) co_return;
    }
}

Platform::Async::Routine UIShopItem::CountDownTime() {
    auto* offers = OfferController::Instance();
    if (!offers) co_return;
    // The duration is in hours: 2 gives 7200 seconds, and with 7000 from GetOfferRemainTime there
    // are 200 left, drawn as 00:03:20.
    int64_t remaining =
        static_cast<int64_t>(offers->GetCurrentOfferDuration()) * 3600 - offers->GetOfferRemainTime();
    while (true) {
        const auto [days, hours, minutes, seconds] =
            Orl::OrlUtil::HandleTime(std::max<int64_t>(remaining, 0));
        (void)days;
        SetText(_txtTimer, fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds));
        if (remaining <= 0) {
            // Chosen before Rebuild, because the popup reads the current offer pack during its
            // set-up; the other order would put the expired offer up again.
            offers->SetNextOffer();
            Rebuild();
            co_return;
        }
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
        --remaining;
    }
}

void UIShopItem::ChangeUIToQuorPurchase() {
    if (!_txtPriceToken.Get() && !_tokenUIGroup.Get()) return;
    auto* popup = _shopView.Get();
    // Token prices need both the popup in QUOR mode and a record marked QuorPurchasable. Of the
    // two groups one is then shown and the other hidden.
    const bool token =
        popup && popup->PurchaseType() == PurchaseType::QUOR && _record && _record->QuorPurchasable;
    SetActive(_tokenUIGroup, token);
    SetActive(_priceUIGroup, !token);
}

void UIShopItem::OnClickDisabledItem() {
    if (_isActive) return;
    Dask::UI::UIManager::ShowAlertMessage(
        Dask::Localization::TextLocalizer::GetString("txtNeedInternet",
                                                     Dask::Localization::LocalizationCategory::NONE),
        Dask::UI::AlertType::Error);
}

void UIShopItem::OnButtonClick() {
    if (!_record) return;
    if (!_isActive) {
        OnClickDisabledItem();
        return;
    }
    // While an offer runs the discounted record is the one sold, so type, price and product id all
    // come from it.
    const ConfigShopRecord& r = _discountRecord ? *_discountRecord : *_record;
    if (r.HasAds) {
        auto* ads =
            Game::Services::AdsManager::IsInstanceValid() ? Game::Services::AdsManager::Instance() : nullptr;
        if (ads && ads->HasAdsRewardedVideo(GetAdsTypeFromType(0))) Rebuild();
        return;
    }
    if (IsOwnedPack(r)) return;
    Buy(r);
}

void UIShopItem::Buy(const ConfigShopRecord& r) {
    switch (r.Type) {
        case PowerType::Cash:
            BuyForGems(r, OrlItemType::Cash, _cashAmount, Orl::ResourceSink::BuyCash);
            return;
        case PowerType::LiveOpsItem1:
            BuyForGems(r, OrlItemType::LiveOpsItem1, r.Amount, Orl::ResourceSink::LiveOpsBuyItem2);
            return;
        case PowerType::Gem:
        case PowerType::Package: {
            auto* iap = IAPManager::Instance();
            if (!iap) {
                Game::Log::Error("[UIShopItem] no store: " + r.ProductId + " cannot be bought");
                return;
            }
            Platform::Handle<UIShopItem> self(this);
            // Runs for success and failure alike. It holds a handle rather than this, since the
            // store may answer after the entry is gone.
            auto rebuild = [self](bool) {
                if (auto* item = self.Get()) item->Rebuild();
            };
            auto* popup = _shopView.Get();
            if (popup && popup->PurchaseType() == PurchaseType::QUOR) {
                const auto product = StoreProduct(r.ProductId);
                iap->PurchaseAProduct(
                    r.ProductId, product ? static_cast<float>(product->LocalPrice * 0.001) : 0.01f, rebuild);
            } else {
                iap->Purchase(r.ProductId, rebuild);
            }
            return;
        }
        default:
            return;
    }
}

void UIShopItem::BuyForGems(const ConfigShopRecord& r, OrlItemType type, int64_t amount,
                            Orl::ResourceSink sink) {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    const int gems = static_cast<int>(r.Price);
    // Tested before any resource moves, so a refusal, which includes having no game manager, costs
    // nothing and only shows the alert.
    if (!gm || !gm->IsEnoughResource(OrlItem(OrlItemType::Gem, gems))) {
        Dask::UI::UIManager::ShowAlertMessage(
            Dask::Localization::TextLocalizer::GetString("txtNotEnoughCurrency",
                                                         Dask::Localization::LocalizationCategory::NONE),
            Dask::UI::AlertType::Error);
        return;
    }
    const int count = static_cast<int>(std::clamp<int64_t>(amount, 0, INT32_MAX));
    const OrlItem bought(type, count, Orl::ResourceSource::ShopCash, Orl::ResourceCategory::Purchase,
                         Orl::Booster::None);
    gm->AddAResource(bought, Orl::ResourceSource::ShopCash, Orl::ResourceCategory::Purchase,
                     Orl::Booster::None);
    gm->SubtractAResource(OrlItem(OrlItemType::Gem, gems), sink, Orl::ResourceCategory::Purchase);
    auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
    param->ListItems = {bought};
    Dask::UI::UIManager::ShowPopup("Rewards", param);
    // Comes last so that the popup reads its wallet labels and price colours after the gems were
    // taken.
    Rebuild();
}

void UIShopItem::Rebuild() {
    // The popup's Setup calls back into Setup of its entries, this one included, so code after a
    // Rebuild must not count on _record or the routines being unchanged.
    if (auto* popup = _shopView.Get()) popup->Setup();
}

void UIShopItemContainer::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_items", _items).Field("_title", _title);
}

void UIShopItemContainer::RemoveOffer() {
    // Reads each entry's own active flag, which Setup clears for an owned pack, so this must run
    // after the entries are set up. An empty list hides the title; an entry that is active again
    // brings it back.
    const bool any = std::any_of(_items.begin(), _items.end(), [](const auto& item) {
        const auto* o = item.Get();
        return o && o->activeSelf();
    });
    SetActive(_title, any);
}

}  // namespace Game::Shop
