#pragma once
// Stand-in for the shop: nothing owned, no offer shown. It prices cash in gems already (the level's
// unlock-with-gems offer needs it), from the cash deal, which stays at its default until the shop
// comes. It also keeps the prices of the places the player can buy now, cheapest first, which the
// places feed as they come up for sale and empty as they are bought; the shop will value its cash
// packs from them.
#include <functional>
#include <string>
#include <vector>

#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Level {
class EntityModel;
}

namespace Game::Shop {

class ShopIAPController : public Dask::Utils::ManualSingletonMono<ShopIAPController> {
public:
    void Load() {}
    Game::Core::Event<> ON_CHECK_PREMIUM_PACK_STATUS() {
        return Game::Core::Event<>(_onCheckPremiumPackStatus);
    }
    void RaiseCheckPremiumPackStatus() { _onCheckPremiumPackStatus.Invoke(); }
    void GrantPremiumPackMountIfMissing() {}
    // The premium-pack entitlement: nothing sells it yet (tests set it). Its owner rides the
    // premium mount, and the speed buff it gives never runs out.
    bool HasPurchasedPremiumPack() const { return _premiumPack; }
    void SetPurchasedPremiumPack(bool owned) { _premiumPack = owned; }
    static constexpr int PremiumMountIndex = 10000;
    // For an owner: the level's player takes the premium mount and its speed, for good.
    void AutoActivatePremiumPackMount();
    bool CheckDealRefreshable() const { return false; }
    void RefreshDeal() {}
    bool HasPurchasedRemoveAdsPack() const { return false; }
    // The skip-rewarded-ads entitlement: nothing sells it yet (tests set it).
    bool HasPurchasedSkippedRewarded() const { return _skipRewarded; }
    void SetPurchasedSkippedRewarded(bool owned) { _skipRewarded = owned; }
    // The real shop shows the offer popup and calls back when it closes; this one shows nothing.
    void ShowPopupOffer(int progress, std::function<void()> callback) {
        (void)progress;
        (void)callback;
        ++_offerRequests;
    }
    int OfferRequests() const { return _offerRequests; }
    // The offer buttons' tap: the real shop shows the offer loop's current pack and calls back when
    // it closes; with no offers yet the tap is logged and the buttons are refreshed at once.
    void OnClickOfferButton(std::function<void()> callback);
    // The daily deals are due (unlocked and last refreshed before today): never before the shop
    // has them.
    bool CheckRefreshDailyShopOffer() const { return false; }
    // A daily deal was taken today: none can be yet.
    bool UserGetDailyShopOfferOnce() const { return false; }
    // The gems that replace a cash price: cash x 5 over twice the deal, rounded up, at least 1.
    int GetGemCostForCash(int cash) const { return GemCostAtDeal(cash, _cashShopValue); }
    // The same at a given deal (the level prices with the default one when no shop is loaded).
    static int GemCostAtDeal(int cash, int deal);

    // A place on sale at this price: kept in ascending order, in front of equal prices; a price
    // of 0 or less, or a place listed already, changes nothing.
    void AddListVisibleUnlockHud(const Game::Level::EntityModel& model, int price);
    // Takes the place off the list (nothing when it is not there).
    void RemoveListVisibleUnlockHud(const Game::Level::EntityModel& model);
    bool ExistHud(const Game::Level::EntityModel& model) const;
    // Entries name the place by its id, not its model: the models go with their level, and a
    // level left with places still on sale must not leave the list pointing at them. The play
    // state empties the list when its level goes.
    struct VisibleUnlockHud {
        std::string id;
        int price = 0;
    };
    const std::vector<VisibleUnlockHud>& lstVisibleUnlockHud() const { return _lstVisibleUnlockHud; }
    void ClearListVisibleUnlockHud() { _lstVisibleUnlockHud.clear(); }

private:
    std::vector<VisibleUnlockHud> _lstVisibleUnlockHud;
    Game::Core::OneListener<> _onCheckPremiumPackStatus;
    int _offerRequests = 0;
    // The shop's cash deal; 0 or less reads as the default 30.
    int _cashShopValue = 0;
    bool _skipRewarded = false;
    bool _premiumPack = false;
};

}  // namespace Game::Shop
