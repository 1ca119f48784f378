/*
 * Offers one ticket pack for one world, lists what its ladder adds up to and starts the purchase.
 * OnShowing passes the pack type to SetUp, which finds the shop record and fills reward lines,
 * title and price. While the store does not know the product yet, a coroutine renews the price
 * text once a second. Hiding stops that coroutine and destroys the reward lines, so each showing
 * builds them afresh.
 */
#include "game/shop/UIFundSilverPopup.h"

#include "game/core/config/ConfigFund.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/ShopPurchase.h"
#include "game/shop/UIFundPackItem.h"
#include "game/shop/UIFundRewardItem.h"
#include "game/ui/UIIcon.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Object.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIFundSilverPopup);

using Orl::Config::ConfigFund;

void UIFundSilverPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopup::VisitFields(v);
    v.Field("_txtPrice", _txtPrice)
        .Field("_txtTitle", _txtTitle)
        .Field("_rewardTemplate", _rewardTemplate)
        .Field("_rewardParent", _rewardParent)
        .Field("_objSilverTicket", _objSilverTicket)
        .Field("_objGoldTicket", _objGoldTicket)
        .Field("_objSilverBg", _objSilverBg)
        .Field("_objGoldBg", _objGoldBg)
        .Field("_objSkinGroup", _objSkinGroup)
        .Field("_imgSkin", _imgSkin)
        .Field("_btnBuy", _btnBuy);
}

void UIFundSilverPopup::OnInit() {
    UIPopup::OnInit();
    // A handle is captured so that a late click on a destroyed popup does nothing.
    Platform::Handle<UIFundSilverPopup> self(this);
    if (auto* b = _btnBuy.Get())
        b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnBuyTicketPackClick();
        });
}

void UIFundSilverPopup::OnShowing() {
    UIPopup::OnShowing();
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    if (!_param) {
        Game::Log::Error("[UIFundSilverPopup] param is null");
        return;
    }
    SetUp(_param->FundPackType);
}

void UIFundSilverPopup::SetUp(Orl::Config::FundPackType type) {
    // A price refresh left from an earlier setup has to end here, or it would run beside the new
    // one.
    StopCoroutine(_refreshPrice);
    const int world = _param ? _param->World : 0;
    _fundRecord = MoorvaleFundController::GetConfigShopByPackType(type, world, false);
    // Without a record the texts and reward lines stay as they were, and the buy button has no
    // effect because its handler needs the record too.
    if (!_fundRecord) return;
    // Comes after the lookup, because the skin picture is taken from _fundRecord.
    SetUpUI(type);
    if (auto* t = _txtTitle.Get())
        t->SetText(Dask::Localization::TextLocalizer::GetString(
            "txtFund" + std::to_string(_fundRecord->World) + "Title",
            Dask::Localization::LocalizationCategory::Fund));
    if (auto* t = _txtPrice.Get()) t->SetText(ShopPurchase::PriceText(*_fundRecord));
    if (!ShopPurchase::IsKnown(*_fundRecord)) _refreshPrice = StartCoroutine(RefreshPrice());
}

// Repeats until the product is known. The text is written before that test, so the pass that finds
// the product known also puts its price on the screen.
Platform::Async::Routine UIFundSilverPopup::RefreshPrice() {
    while (_fundRecord) {
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
        if (!_fundRecord) co_return;
        if (auto* t = _txtPrice.Get()) t->SetText(ShopPurchase::PriceText(*_fundRecord));
        if (ShopPurchase::IsKnown(*_fundRecord)) co_return;
    }
}

void UIFundSilverPopup::SetUpUI(Orl::Config::FundPackType type) {
    auto* tmpl = _rewardTemplate.Get();
    // The template is only a pattern for copies and stays hidden itself.
    if (tmpl) tmpl->gameObject()->SetActive(false);
    // Lines of an earlier setup go first, otherwise a second SetUp would add three more below
    // them.
    ClearRewardLines();
    const auto ladder = MoorvaleFundController::GetConfigByType(type, 0);
    struct Line {
        Orl::OrlItemType type;
        int sum;
    };
    if (tmpl)
        for (const auto& [kind, sum] :
             {Line{Orl::OrlItemType::Cash, ConfigFund::GetPackCoinSumOfType(ladder)},
              Line{Orl::OrlItemType::Gem, ConfigFund::GetPackGemSumOfType(ladder)},
              Line{Orl::OrlItemType::Clover, ConfigFund::GetPackCloverSumofType(ladder)}}) {
            auto* line = Platform::Object::Instantiate(tmpl, _rewardParent.Get());
            // Activation has to come before SetUp, which hides a line whose sum is 0. With sums of
            // 500 cash, 20 gems and 0 clovers, three lines are made and two are seen; in the other
            // order the empty third would show.
            line->gameObject()->SetActive(true);
            line->SetUp(sum, UIFundPackItem::GetSpriteFromItemType(kind), 0);
            _rewardItemList.emplace_back(line);
        }
    // SetUpUI can be called directly, so the record is tested here before its skin id is read.
    const bool skin = MoorvaleFundController::IsSkinIncluded(type) && _fundRecord;
    if (auto* g = _objSkinGroup.Get()) g->SetActive(skin);
    if (auto* img = _imgSkin.Get(); img && skin)
        img->SetSpritePath(
            Game::UI::UIIcon::PicturePath(std::to_string(_fundRecord->SkinId), Orl::OrlItemType::Skin, 1)
                .value_or(""));
    ShowTicket(type);
}

// Sets all four objects at each call, so nothing stays on from the type shown before. A type that
// is neither gold nor silver, such as Copper, hides them all.
void UIFundSilverPopup::ShowTicket(Orl::Config::FundPackType type) {
    const bool gold = type == Orl::Config::FundPackType::Gold;
    const bool silver = type == Orl::Config::FundPackType::Silver;
    for (auto [object, shown] :
         {std::pair{_objGoldTicket.Get(), gold}, std::pair{_objGoldBg.Get(), gold},
          std::pair{_objSilverTicket.Get(), silver}, std::pair{_objSilverBg.Get(), silver}})
        if (object) object->SetActive(shown);
}

void UIFundSilverPopup::OnBuyTicketPackClick() {
    if (!_fundRecord || !_param) return;
    // Ownership is tested at the click because the pack may have been granted since the popup was
    // set up. In that case the popup stays open.
    if (MoorvaleFundController::HasPurchasedPack(_param->FundPackType, _param->World))
        return ShopPurchase::ShowAlreadyPurchased();
    ShopPurchase::Buy(*_fundRecord, PurchaseType::IAP);
    // The popup hides right after the call to Buy, whose result is not looked at here.
    Hide(false);
}

void UIFundSilverPopup::ClearRewardLines() {
    for (auto& line : _rewardItemList)
        if (auto* l = line.Get()) Platform::Object::Destroy(l->gameObject());
    // The handles are dropped along with their objects, so the next call does not go over
    // destroyed lines.
    _rewardItemList.clear();
}

void UIFundSilverPopup::OnHiding() {
    // The callback is taken out before it is called, which keeps it to one call per parameter.
    if (_param && _param->OnClosedCallback) std::exchange(_param->OnClosedCallback, nullptr)();
    UIPopup::OnHiding();
    StopCoroutine(_refreshPrice);
    ClearRewardLines();
}

}  // namespace Game::Shop
