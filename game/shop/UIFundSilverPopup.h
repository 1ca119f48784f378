/*
 * Presents a single ticket pack, chosen by the pack type and world in Param. SetUp calls SetUpUI,
 * which calls ShowTicket, so SetUp alone brings the whole popup up to date. The shop record it
 * finds then serves the price, the skin and the purchase.
 */
#pragma once
// A single silver or gold ticket pack of one world, bought at the store: its ticket picture, the
// cash, gem and clover sums of its ladder, its skin and its price.
#include <functional>
#include <memory>
#include <vector>

#include "game/core/config/ConfigShop.h"
#include "game/core/config/FundPackType.h"
#include "kit/ui/UIPopup.h"
#include "platform/async/Routine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Shop {

class UIFundRewardItem;

class UIFundSilverPopup : public Dask::UI::UIPopup {
public:
    // Handed over when the popup is shown. With none, or one of another type, showing logs an
    // error and sets nothing up.
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> OnClosedCallback;
        Orl::Config::FundPackType FundPackType = Orl::Config::FundPackType::Silver;
        int World = 0;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void SetUp(Orl::Config::FundPackType type);
    // Rebuilds the reward lines; the skin appears only if SetUp has found a record before.
    void SetUpUI(Orl::Config::FundPackType type);
    void ShowTicket(Orl::Config::FundPackType type);
    void OnBuyTicketPackClick();
    // Null until SetUp finds a record, and null again if a later SetUp finds none.
    const Orl::Config::ConfigShopRecord* FundRecord() const { return _fundRecord; }
    // Holds a handle for each line built, also for those hidden because their sum is 0; empty
    // after hiding.
    const std::vector<Platform::Handle<UIFundRewardItem>>& RewardItems() const { return _rewardItemList; }

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnHiding() override;

private:
    Platform::Async::Routine RefreshPrice();
    void ClearRewardLines();

    Platform::Handle<Platform::UI::Text> _txtPrice, _txtTitle;
    Platform::Handle<UIFundRewardItem> _rewardTemplate;
    Platform::Handle<Platform::Transform> _rewardParent;
    Platform::Handle<Platform::GameObject> _objSilverTicket, _objGoldTicket, _objSilverBg, _objGoldBg;
    Platform::Handle<Platform::GameObject> _objSkinGroup;
    Platform::Handle<Platform::UI::Image> _imgSkin;
    Platform::Handle<Platform::UI::Button> _btnBuy;
    const Orl::Config::ConfigShopRecord* _fundRecord = nullptr;
    std::shared_ptr<Param> _param;
    std::vector<Platform::Handle<UIFundRewardItem>> _rewardItemList;
    // Runs only while the product is unknown to the store.
    Platform::Async::Coroutine _refreshPrice;
};

}  // namespace Game::Shop
