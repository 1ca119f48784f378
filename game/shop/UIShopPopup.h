#pragma once
// The shop: a scrolling popup with the timed offer and the no-ads and premium packs, cash for gems,
// gems from the store, the free daily deals, the event item packs and an offerwall entry. Other
// screens open it at a section, with a callback for its closing and an optional tutorial step. It
// is made once and reused: every showing sets every section's visibility again, so a pack bought or
// an event ended since the last showing never leaves an earlier showing's state on screen.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/hud/UIViewName.h"
#include "game/shop/ShopItemId.h"
#include "game/ui/UIPopupOrl.h"
#include "kit/ui/UIPopupParam.h"
#include "platform/async/Routine.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

namespace Platform::UI {
class RectTransform;
class ScrollRect;
}  // namespace Platform::UI

namespace Orl::Config {
struct ConfigShopRecord;
}

namespace Game::UI {
class GamePlayHudView;
}

namespace Game::Shop {

// The shop's sections.
enum class ShopItem : int { Gem = 0, Cash = 1, Free = 2, NoAds = 3, PremiumPack = 4, Poison = 5 };

// A section and its rectangle, in scroll order.
struct KeyValuePair {
    ShopItem key = ShopItem::Gem;
    Platform::Handle<Platform::UI::RectTransform> val;
    void VisitFields(Platform::FieldVisitor& v) { v.Field("key", key).Field("val", val); }
};

class UIShopPopup : public Game::UI::UIPopupOrl {
public:
    struct Param : Game::UI::UIPopupOrl::TutStageParam {
        // The section to scroll to.
        ShopItem openShopItem = ShopItem::Gem;
        // Run when the shop closes; may be empty.
        std::function<void()> OnCloseCallBack;
        Game::UI::UIViewName PrevShownView = Game::UI::UIViewName::GamePlay;
    };

    void VisitFields(Platform::FieldVisitor& v) override;

    // Rebuilds every section (also after a purchase, a deal, an offer's end and a payment switch).
    void Setup();
    void SetUpDeals();
    void SetupTopUI();
    void SetUpDailyShopOffer();
    void ScrollToElement();
    void ShowTutorial();
    void HideTutorial();
    void SetupPack(const Orl::Config::ConfigShopRecord* noAds, const Orl::Config::ConfigShopRecord* premium,
                   const Orl::Config::ConfigShopRecord* offer);
    void OnClickOfferWall();
    void OnClickSwitchPurchaseType();
    void OnBackButtonClick();

    Game::Shop::PurchaseType PurchaseType() const { return _purchaseType; }
    // False (and the value kept) when token payments cannot be used.
    bool SetPurchaseType(Game::Shop::PurchaseType type);

    const std::shared_ptr<Param>& CurrentParam() const { return _param; }
    // The section rectangles by section, in scroll order.
    const std::vector<std::pair<ShopItem, Platform::Handle<Platform::UI::RectTransform>>>& DictRectTrans()
        const {
        return _dictRectTrans;
    }
    // The scroll position for a section, given the heights of the sections before it and the
    // content's height.
    static float ScrollPositionFor(float heightsBefore, float contentHeight);

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnHiding() override;

private:
    Platform::Async::Routine CountDown24Hours();
    static Platform::Async::Task<void> ShowTutorialLater(Platform::Handle<UIShopPopup> self, int showing);

    Platform::Handle<Platform::UI::ScrollRect> _scrollRect;
    Platform::Handle<Platform::UI::RectTransform> _content;
    std::vector<KeyValuePair> _listRectTrans;
    std::vector<std::pair<ShopItem, Platform::Handle<Platform::UI::RectTransform>>> _dictRectTrans;
    std::vector<Platform::Handle<Platform::GameObject>> _listCashContainer;
    Platform::Handle<Platform::GameObject> _cashContainer;
    Platform::Handle<Platform::GameObject> _gemContainer, _poisonContainer, _dailyOfferContainer;
    Platform::Handle<Platform::GameObject> _noAdsItem, _premiumPackItem;
    Platform::Handle<Platform::GameObject> _offerContainer;
    Platform::Handle<Platform::UI::Text> _txtTimer, _txtTimerDaily, _txtPremiumPackDescription;
    // The shop's wallet row: the player's gems and the world's cash.
    Platform::Handle<Platform::UI::Text> _txtWalletGem, _txtWalletCash;
    Platform::Handle<Game::UI::GamePlayHudView> _topBarController;
    Platform::Handle<Platform::GameObject> _offerWallRect;
    Platform::Handle<Platform::GameObject> _tutBlockScreen;
    std::vector<PopupTutStage> _tutorialStages;
    Platform::Handle<Platform::UI::Button> _btnBack, _btnOfferWall, _btnSwitchPurchaseType;
    std::shared_ptr<Param> _param;
    Platform::Async::Coroutine _countDownTimer;
    Platform::Async::Coroutine _countDownDaily;
    Game::Shop::PurchaseType _purchaseType = Game::Shop::PurchaseType::IAP;
    int _showing = 0;
};

}  // namespace Game::Shop
