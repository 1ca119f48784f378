/*
 * Keeps the state of one pack card between setup, later refreshes and the purchase. SetUp is the
 * entry point: it chooses the record and then calls SetUpUI and SetUpPack, which are not meant to
 * run before it. SetPopup should come first, because the popup decides which buy button shows and
 * hears of a granted purchase.
 */
#pragma once
// One ticket pack of the ticket-pack popup: its normal or (during a sale) discounted shop record,
// the cash, gem and clover sums of the ladders it opens, its skin, its prices and its buy buttons.
#include <memory>
#include <vector>

#include "game/core/config/ConfigShop.h"
#include "game/core/config/FundPackType.h"
#include "game/core/data/OrlItemType.h"
#include "platform/async/Routine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Shop {

class UIFundPackPopup;
class UIFundRewardItem;

class UIFundPackItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void SetUp(int world);
    void SetUpUI();
    void SetUpPack();
    // The combined pack is priced like a single one; its second ladder matters only to the reward
    // lines in SetUpUI.
    void SetUpBothPack() { SetUpPack(); }
    void ChangeUIToQuorPurchase();
    void RefreshPurchaseState();
    // The picture of a reward line by item type ("" for types without one).
    static std::string GetSpriteFromItemType(Orl::OrlItemType type);
    void OnBuyTicketPackClick();
    void Hide();

    Orl::Config::FundPackType FundPackType() const { return _fundPackType; }
    const Orl::Config::ConfigShopRecord* FundRecord() const { return _fundRecord; }
    bool IsDiscount() const { return _isDiscount; }
    bool IsOwned() const;
    Platform::UI::Button* BuyButton() const { return _btnBuy.Get(); }
    Platform::UI::Button* TokenBuyButton() const { return _btnBuyToken.Get(); }
    const std::vector<Platform::Handle<UIFundRewardItem>>& RewardItems() const { return _rewardItemList; }

    void SetPopup(UIFundPackPopup* popup);

private:
    Platform::Async::Routine RefreshPrice();
    Platform::Async::Routine SaleCountDown();
    // Returns false while a price is still unknown, which keeps RefreshPrice going.
    bool FillPrices();
    void ClearRewardLines();

    Orl::Config::FundPackType _fundPackType = Orl::Config::FundPackType::Silver;
    Platform::Handle<UIFundPackPopup> _fundPopup;
    Platform::Handle<Platform::GameObject> _objTitle, _objTitleDiscount;
    Platform::Handle<Platform::UI::Text> _txtDiscount, _txtDiscountTimer, _txtPrice, _txtTokenPrice;
    Platform::Handle<Platform::GameObject> _objOldPrice, _objOldTokenPrice;
    Platform::Handle<Platform::UI::Text> _txtOldPrice, _txtOldTokenPrice;
    Platform::Handle<UIFundRewardItem> _rewardTemplate;
    Platform::Handle<Platform::Transform> _rewardParent;
    Platform::Handle<Platform::GameObject> _objSkinGroup;
    Platform::Handle<Platform::UI::Image> _imgSkin;
    Platform::Handle<Platform::GameObject> _objCheck;
    Platform::Handle<Platform::UI::Button> _btnBuy, _btnBuyToken;
    // Borrowed and never freed here. Null until SetUp finds a record and again after Hide, so code
    // that can run at other times has to test it.
    const Orl::Config::ConfigShopRecord* _fundRecord = nullptr;
    // The normal record behind the old price during a sale; SetUpPack leaves it null whenever
    // _isDiscount is false.
    const Orl::Config::ConfigShopRecord* _otherRecord = nullptr;
    int _world = 0;
    // True only if a sale runs and this pack has a record for it, so a pack can stay at its own
    // price during a sale.
    bool _isDiscount = false;
    // Handles to the copies of _rewardTemplate, which this card creates and also has to destroy.
    std::vector<Platform::Handle<UIFundRewardItem>> _rewardItemList;
    Platform::Async::Coroutine _countDownTimer;
    Platform::Async::Coroutine _refreshPrice;
};

}  // namespace Game::Shop
