/*
 * Fills and runs the card of one ticket pack. SetUp chooses the shop record, then SetUpUI builds
 * the titles, reward lines and skin, and SetUpPack the prices; both lean on the record and sale
 * flag chosen before them. Two coroutines may stay behind, one counting down the sale and one
 * retrying prices until they are known. After a purchase or a switch of purchase type only the
 * check mark and buttons need a refresh, and Hide drops the records and stops both coroutines.
 */
#include "game/shop/UIFundPackItem.h"

#include "game/core/config/ConfigFund.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/ShopPurchase.h"
#include "game/shop/ShopTimeText.h"
#include "game/shop/UIFundPackPopup.h"
#include "game/shop/UIFundRewardItem.h"
#include "game/ui/UIIcon.h"
#include "kit/utils/DateUtils.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Object.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIFundPackItem);

using Orl::Config::ConfigFund;

namespace {

void SetActive(const Platform::Handle<Platform::GameObject>& o, bool active) {
    if (auto* g = o.Get()) g->SetActive(active);
}
void SetText(const Platform::Handle<Platform::UI::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->SetText(text);
}
void SetActive(const Platform::Handle<Platform::UI::Button>& b, bool active) {
    if (auto* g = b.Get()) g->gameObject()->SetActive(active);
}

MoorvaleFundController* Fund() {
    return MoorvaleFundController::IsInstanceValid() ? MoorvaleFundController::Instance() : nullptr;
}

}  // namespace

void UIFundPackItem::VisitFields(Platform::FieldVisitor& v) {
    using Orl::Config::FundPackType;
    v.Enum("_fundPackType", _fundPackType,
           {{"Silver", FundPackType::Silver},
            {"Gold", FundPackType::Gold},
            {"SilverGold", FundPackType::SilverGold}})
        .Field("_objTitle", _objTitle)
        .Field("_objTitleDiscount", _objTitleDiscount)
        .Field("_txtDiscount", _txtDiscount)
        .Field("_txtDiscountTimer", _txtDiscountTimer)
        .Field("_txtPrice", _txtPrice)
        .Field("_txtTokenPrice", _txtTokenPrice)
        .Field("_objOldPrice", _objOldPrice)
        .Field("_objOldTokenPrice", _objOldTokenPrice)
        .Field("_txtOldPrice", _txtOldPrice)
        .Field("_txtOldTokenPrice", _txtOldTokenPrice)
        .Field("_rewardTemplate", _rewardTemplate)
        .Field("_rewardParent", _rewardParent)
        .Field("_objSkinGroup", _objSkinGroup)
        .Field("_imgSkin", _imgSkin)
        .Field("_objCheck", _objCheck)
        .Field("_btnBuy", _btnBuy)
        .Field("_btnBuyToken", _btnBuyToken);
}

void UIFundPackItem::Awake() {
    Platform::Handle<UIFundPackItem> self(this);
    // Both buttons share one handler, because the way to pay is read from the popup at the click
    // and not from the button pressed.
    for (auto* b : {_btnBuy.Get(), _btnBuyToken.Get()})
        if (b)
            b->onClick.AddListener([self] {
                if (auto* me = self.Get()) me->OnBuyTicketPackClick();
            });
}

void UIFundPackItem::SetPopup(UIFundPackPopup* popup) {
    _fundPopup = Platform::Handle<UIFundPackPopup>(popup);
}

// Ownership is asked for the record's own World, which need not be the number given to SetUp.
// Without a record the pack counts as not owned.
bool UIFundPackItem::IsOwned() const {
    return _fundRecord && MoorvaleFundController::HasPurchasedPack(_fundPackType, _fundRecord->World);
}

void UIFundPackItem::SetUp(int world) {
    _world = world;
    auto* fund = Fund();
    const bool sale = fund && fund->IsHavingSale();
    _fundRecord = MoorvaleFundController::GetConfigShopByPackType(_fundPackType, world, sale);
    // Has to be set before the fallback below, which can fill _fundRecord from the other price
    // state. With a sale running but no discounted record, the fallback finds the normal one and
    // the flag must stay false.
    _isDiscount = sale && _fundRecord;
    // A pack the table holds in one price state only (the combined pack is a discounted record)
    // is sold at that record's own price, without a struck-through price or a sale countdown.
    if (!_fundRecord)
        _fundRecord = MoorvaleFundController::GetConfigShopByPackType(_fundPackType, world, !sale);
    if (!_fundRecord) return;
    SetUpUI();
    if (_fundPackType == Orl::Config::FundPackType::SilverGold)
        SetUpBothPack();
    else
        SetUpPack();
    SetActive(_objCheck, IsOwned());
    SetActive(_btnBuy, !IsOwned());
    // Comes last because it settles which buy button shows: for a pack not owned, _btnBuy was just
    // turned on and goes off again here if the popup pays with tokens.
    ChangeUIToQuorPurchase();
}

// Needs _fundRecord, which the skin picture reads without a test; SetUp returns before this call
// when it finds none.
void UIFundPackItem::SetUpUI() {
    using Orl::Config::FundPackType;
    SetActive(_objTitle, !_isDiscount);
    SetActive(_objTitleDiscount, _isDiscount);
    // A repeated setup would otherwise leave the old countdown running, with two of them writing
    // to the same label.
    StopCoroutine(_countDownTimer);
    if (_isDiscount) _countDownTimer = StartCoroutine(SaleCountDown());
    if (auto* t = _rewardTemplate.Get()) t->gameObject()->SetActive(false);
    const bool both = _fundPackType == FundPackType::SilverGold;
    // The combined pack opens two ladders, so silver is summed as the first and gold as the
    // second. A single pack has only the first.
    const auto first =
        MoorvaleFundController::GetConfigByType(both ? FundPackType::Silver : _fundPackType, _world);
    const auto second = both ? MoorvaleFundController::GetConfigByType(FundPackType::Gold, _world)
                             : std::vector<Orl::Config::FundPackLevel*>{};
    // Lines are added as new copies below, so without this a second setup would show them twice.
    ClearRewardLines();
    struct Line {
        Orl::OrlItemType type;
        int (*sum)(const std::vector<Orl::Config::FundPackLevel*>&);
    };
    for (const auto& [type, sum] : {Line{Orl::OrlItemType::Cash, &ConfigFund::GetPackCoinSumOfType},
                                    Line{Orl::OrlItemType::Gem, &ConfigFund::GetPackGemSumOfType},
                                    Line{Orl::OrlItemType::Clover, &ConfigFund::GetPackCloverSumofType}}) {
        auto* tmpl = _rewardTemplate.Get();
        if (!tmpl) break;
        auto* line = Platform::Object::Instantiate(tmpl, _rewardParent.Get());
        // The template was switched off above, so its copy has to be switched on.
        line->gameObject()->SetActive(true);
        // The two sums are passed side by side, not added: silver 500 and gold 800 arrive as 500
        // and 800, while a single pack passes 0 as the second.
        line->SetUp(sum(first), GetSpriteFromItemType(type), both ? sum(second) : 0);
        _rewardItemList.emplace_back(line);
    }
    const bool skin = MoorvaleFundController::IsSkinIncluded(_fundPackType);
    SetActive(_objSkinGroup, skin);
    if (auto* img = _imgSkin.Get(); img && skin)
        img->SetSpritePath(
            Game::UI::UIIcon::PicturePath(std::to_string(_fundRecord->SkinId), Orl::OrlItemType::Skin, 1)
                .value_or(""));
}

std::string UIFundPackItem::GetSpriteFromItemType(Orl::OrlItemType type) {
    switch (type) {
        case Orl::OrlItemType::Cash:
        case Orl::OrlItemType::Gem:
        case Orl::OrlItemType::Clover:
            return Game::UI::UIIcon::PicturePath("", type, MoorvaleFundController::GetHotel()).value_or("");
        default:
            return "";
    }
}

// Writes the price labels and returns whether the prices are final. False asks the caller to try
// again later; with no record there is nothing to wait for, so the answer is true.
bool UIFundPackItem::FillPrices() {
    if (!_fundRecord) return true;
    // The old price counts too: during a sale both records have to be known before the retries
    // stop.
    const bool known =
        ShopPurchase::IsKnown(*_fundRecord) && (!_otherRecord || ShopPurchase::IsKnown(*_otherRecord));
    SetActive(_objOldPrice, _isDiscount && _otherRecord);
    SetActive(_objOldTokenPrice, _isDiscount && _otherRecord);
    if (_otherRecord) {
        SetText(_txtOldPrice, ShopPurchase::PriceText(*_otherRecord));
        SetText(_txtOldTokenPrice,
                known ? ShopPurchase::TokenPriceText(*_otherRecord) : ShopPurchase::PriceText(*_otherRecord));
    }
    SetText(_txtPrice, ShopPurchase::PriceText(*_fundRecord));
    // Until the prices are known the token label shows the plain price text, and a later retry
    // replaces it.
    SetText(_txtTokenPrice,
            known ? ShopPurchase::TokenPriceText(*_fundRecord) : ShopPurchase::PriceText(*_fundRecord));
    return known;
}

void UIFundPackItem::SetUpPack() {
    // During a sale this finds the normal record, whose price is shown as the old one. Without a
    // discount the same lookup would ask for the discounted record, which is no old price, so the
    // next line drops it.
    _otherRecord = MoorvaleFundController::GetConfigShopByPackType(_fundPackType, _world, !_isDiscount);
    if (!_isDiscount) _otherRecord = nullptr;
    SetActive(_objOldPrice, false);
    SetActive(_objOldTokenPrice, false);
    SetText(_txtDiscount, "-" + std::to_string(_fundRecord ? _fundRecord->Discount : 0) + "%");
    // Ends a retry loop left from an earlier setup before a new one may start, so at most one
    // runs. None starts if the prices are already known.
    StopCoroutine(_refreshPrice);
    if (!FillPrices()) _refreshPrice = StartCoroutine(RefreshPrice());
}

Platform::Async::Routine UIFundPackItem::RefreshPrice() {
    while (true) {
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
        if (FillPrices()) co_return;
    }
}

Platform::Async::Routine UIFundPackItem::SaleCountDown() {
    auto* fund = Fund();
    // Seconds left by the clock: a sale begun at 1000 that lasts 600 has 200 left at 1400. The
    // clock is read once, and the loop then takes off one second per turn.
    int64_t remaining = (fund ? fund->FundSaleStartTime() : 0) + MoorvaleFundController::_saleDuration -
                        Dask::Utils::DateUtils::UtcSecondNow();
    while (remaining > 0) {
        // Subtracting before the text is set makes the last text written 0; with 2 seconds left
        // the label gets 1, then 0. A sale already over writes nothing.
        --remaining;
        SetText(_txtDiscountTimer, ShopTimeText::SaleHoursMinutes(remaining));
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
    }
}

void UIFundPackItem::ChangeUIToQuorPurchase() {
    if (!_fundRecord) return;
    if (IsOwned()) {
        SetActive(_btnBuy, false);
        SetActive(_btnBuyToken, false);
        return;
    }
    auto* popup = _fundPopup.Get();
    // Without a popup the pack falls back to the normal buy button, matching the IAP default in
    // OnBuyTicketPackClick.
    const bool tokens = popup && popup->PurchaseType() == PurchaseType::QUOR;
    SetActive(_btnBuyToken, tokens);
    SetActive(_btnBuy, !tokens);
}

// Lighter than SetUp: record, prices, reward lines and coroutines stay, and only the check mark
// and buttons follow the new state.
void UIFundPackItem::RefreshPurchaseState() {
    if (!_fundRecord) return;
    SetActive(_objCheck, IsOwned());
    ChangeUIToQuorPurchase();
}

void UIFundPackItem::OnBuyTicketPackClick() {
    if (!_fundRecord) return;
    // Asked again at the click, since the pack may have become owned after the buttons were last
    // set.
    if (IsOwned()) return ShopPurchase::ShowAlreadyPurchased();
    auto* popup = _fundPopup.Get();
    // The popup may be gone when the purchase ends, so the callback keeps a handle and tells the
    // popup only if it still exists and the pack was granted.
    Platform::Handle<UIFundPackPopup> owner(popup);
    ShopPurchase::Buy(*_fundRecord, popup ? popup->PurchaseType() : PurchaseType::IAP, [owner](bool granted) {
        if (auto* p = owner.Get(); p && granted) p->OnPurchaseSuccess();
    });
}

void UIFundPackItem::ClearRewardLines() {
    // Destroys the copies made by SetUpUI, skipping those already gone, and then empties the list
    // so that RewardItems() keeps no dead handles.
    for (auto& line : _rewardItemList)
        if (auto* l = line.Get()) Platform::Object::Destroy(l->gameObject());
    _rewardItemList.clear();
}

// Resets the card without switching off its own object. With the record null, clicks and refreshes
// return at once until the next SetUp, and with the coroutines stopped nothing writes to the
// labels.
void UIFundPackItem::Hide() {
    _isDiscount = false;
    _fundRecord = nullptr;
    _otherRecord = nullptr;
    _world = 0;
    StopCoroutine(_countDownTimer);
    StopCoroutine(_refreshPrice);
    ClearRewardLines();
}

}  // namespace Game::Shop
