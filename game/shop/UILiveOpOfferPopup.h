#pragma once
// The live event's offer pack: the event's title and text, the pack's rewards and skin, its store
// or token price and the offer window's countdown; it starts the purchase. The grant path stores
// the pack as bought and closes this popup.
#include <functional>
#include <memory>
#include <vector>

#include "game/core/config/ConfigShop.h"
#include "game/core/data/OrlItemType.h"
#include "game/shop/ShopItemId.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/async/Routine.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Shop {

class UIFundRewardItem;

class UILiveOpOfferPopup : public Game::UI::UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        ShopItemId PackId = ShopItemId::LiveOpsOffer;
        std::function<void()> OnClosedCallback;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    Game::Shop::PurchaseType PurchaseType() const { return _purchaseType; }
    void SetPurchaseType(Game::Shop::PurchaseType type);
    void OnClickSwitchPurchaseType();
    void OnClickBuyPack();
    void OnCloseClick() override { Hide(false); }

    void SetUp();
    void SetUpUI();
    void ChangeUIToQuorPurchase();
    std::string GetSpriteFromItemType(Orl::OrlItemType type) const;

    const Orl::Config::ConfigShopRecord* Record() const { return _record; }
    const std::vector<Platform::Handle<UIFundRewardItem>>& RewardItems() const { return _rewardItemList; }
    std::string TimerText() const;

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnHiding() override;

private:
    Platform::Async::Routine CountDown();
    Platform::Async::Routine RefreshPrice();
    bool FillPrices();
    void ClearRewardLines();

    Platform::Handle<Platform::UI::Text> _txtPackTitle, _txtPackDescription;
    Platform::Handle<Platform::UI::Text> _txtOldPrice, _txtOldTokenPrice, _txtPrice, _txtTokenPrice;
    Platform::Handle<Platform::UI::Text> _txtDiscount, _txtTimer;
    Platform::Handle<Platform::GameObject> _objTimer, _objDiscount;
    Platform::Handle<Platform::Transform> _bgParent;
    Platform::Handle<Platform::GameObject> _objPrice, _objPriceToken;
    Platform::Handle<Platform::UI::Image> _imgSkin;
    Platform::Handle<UIFundRewardItem> _rewardTemplate;
    Platform::Handle<Platform::Transform> _rewardParent;
    Platform::Handle<Platform::UI::Button> _btnBuy, _btnSwitchPurchaseType;
    const Orl::Config::ConfigShopRecord* _nonDiscountedRecord = nullptr;
    const Orl::Config::ConfigShopRecord* _record = nullptr;
    std::shared_ptr<Param> _param;
    Platform::Async::Coroutine _countDown;
    Platform::Async::Coroutine _refreshPrice;
    std::vector<Platform::Handle<UIFundRewardItem>> _rewardItemList;
    // The event background made for this popup: once, not one more per showing.
    Platform::Handle<Platform::GameObject> _bg;
    Game::Shop::PurchaseType _purchaseType = Game::Shop::PurchaseType::IAP;
};

}  // namespace Game::Shop
