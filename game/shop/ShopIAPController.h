#pragma once
// The shop's controller: its persisted state (purchase count, first purchase, the entitlements,
// the cash deal and its refresh moment, the daily deals' day), the prices of the places on sale,
// the one grant path of every bought pack, the daily-deal counters and the opening of the timed
// offer popups.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/account/StoredValue.h"
#include "game/core/config/ConfigShop.h"
#include "game/core/data/OrlItem.h"
#include "game/shop/IAPProduct.h"
#include "game/shop/ShopItemId.h"
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"

namespace Game::Level {
class EntityModel;
}

namespace Game::Shop {

// One daily deal of the remote list: a PowerType id, takes per UTC day, and the reward text.
struct Daily_Offer_Item {
    int Id = 0;
    int Count = 0;
    std::string Reward;

    // The remote list (a JSON array); entries that are not records are skipped, a text that is no
    // array gives none.
    static std::vector<Daily_Offer_Item> ParseList(const std::string& json);
};

class ShopIAPController : public Dask::Utils::ManualSingletonMono<ShopIAPController> {
public:
    static constexpr int PremiumMountIndex = 10000;
    static constexpr int64_t DealRefreshSeconds = 10800;
    static constexpr const char* DailyOfferItemKey = "DailyOfferItem_";

    // ---- grants and entitlements ----
    // The single grant path. True when the product was known and granted (its items may still be
    // waiting for a retry); false for an unknown product, which is neither granted nor logged, so
    // the store keeps it pending.
    bool OnIAPProductPurchasedSuccessful(const IAPProduct* product);
    bool OnIAPProductPurchasedSuccessful(const IAPProduct& product) {
        return OnIAPProductPurchasedSuccessful(&product);
    }
    bool HasPurchasedRemoveAdsPack() const { return _momentPurchasedNoads.Value() > 0; }
    void PurchasedRemovedAdsPack();
    bool HasPurchasedPremiumPack() const { return _purchasedPremiumPack.Value(); }
    bool HasPurchasedSkippedRewarded() const { return _purchasedSkipRewardedAds.Value(); }
    bool IsFirstPurchased() const { return _isFirstPurchase.Value(); }
    int64_t PurchaseCount() const { return _purchaseCount.Value(); }
    // Tests and the developer panel set the entitlements directly.
    void SetPurchasedPremiumPack(bool owned) { _purchasedPremiumPack.SetValue(owned); }
    void SetPurchasedSkippedRewarded(bool owned) { _purchasedSkipRewardedAds.SetValue(owned); }
    void Load();
    void GrantPremiumPackMountIfMissing();
    void AutoActivatePremiumPackMount();
    void LogAnalyticsIAP(const IAPProduct& product);
    Game::Core::Event<> ON_CHECK_PREMIUM_PACK_STATUS() {
        return Game::Core::Event<>(_onCheckPremiumPackStatus);
    }
    void RaiseCheckPremiumPackStatus() { _onCheckPremiumPackStatus.Invoke(); }

    // Items of a grant that could not be added yet (no level to add them to, a wallet that
    // refused): kept across restarts and added by the next retry, item by item.
    const std::vector<Orl::OrlItem>& PendingGrantItems() const { return _pendingItems; }
    // Adds what is waiting; true when nothing is left.
    bool RetryPendingGrants();

    // ---- cash deal and prices ----
    void AddListVisibleUnlockHud(const Game::Level::EntityModel& model, int price);
    void RemoveListVisibleUnlockHud(const Game::Level::EntityModel& model);
    bool ExistHud(const Game::Level::EntityModel& model) const;
    int GetHighest() const;
    int GetLowest() const;
    void RefreshDeal();
    int64_t GetSecsUntilRefresh() const;
    bool CheckDealRefreshable() const { return GetSecsUntilRefresh() < 0; }
    // Cash sold by a cash pack (deal x 2, x 10, x 40, in 64 bits: a large deal cannot wrap); -1 for
    // any other id.
    int64_t GetCashAmount(int shopId) const;
    int GetCashShopValue() const { return _cashShopValue.Value(); }
    // The gems that replace a cash price: cash x 5 over twice the deal, rounded up, at least 1.
    int GetGemCostForCash(int cash) const { return GemCostAtDeal(cash, _cashShopValue.Value()); }
    // The same at a given deal (the level prices with the default one when no shop is loaded).
    static int GemCostAtDeal(int cash, int deal);
    // Entries name the place by its id, not its model: the models go with their level, and a
    // level left with places still on sale must not leave the list pointing at them. The play
    // state empties the list when its level goes.
    struct VisibleUnlockHud {
        std::string id;
        int price = 0;
    };
    const std::vector<VisibleUnlockHud>& lstVisibleUnlockHud() const { return _lstVisibleUnlockHud; }
    void ClearListVisibleUnlockHud() { _lstVisibleUnlockHud.clear(); }

    // ---- daily deals ----
    bool CheckRefreshDailyShopOffer() const;
    bool RefreshDailyShopOffer();
    void IncrementDailyShopOfferWatchCount(int type);
    // Today's count of the deal type: counters last reset on an earlier day read as 0 (they
    // belong to that day), although they stay stored until the day's first refresh.
    int GetDailyShopOfferWatchCount(int type) const;
    bool UserGetDailyShopOfferOnce() const;
    // The remote list of deals.
    static std::vector<Daily_Offer_Item> DailyDeals();

    // ---- offers ----
    Platform::Async::Task<void> ShowPopupOffer(int progress, std::function<void()> callback);
    // Whether the offer loop opens its pack popup by itself. Off for recorded runs, which were
    // made without one: a popup over the screen would take the touches they replay.
    static inline bool automaticOffers = true;
    void OnClickOfferButton(std::function<void()> callback);
    int OfferRequests() const { return _offerRequests; }

private:
    // Opens the current offer's popup (steps 3 to 8 of the offer push).
    void OpenCurrentOffer(std::function<void()> callback);
    void GrantExtras(const Orl::Config::ConfigShopRecord& record);
    void GrantTickets(const Orl::Config::ConfigShopRecord& record);
    void GrantNoAdsNow();
    static void WearSkin(int skinId);
    static void CloseIfVisible(const char* popupName);
    // Adds each item on its own; those that fail are logged and kept for the next retry.
    bool AddItemsOneByOne(const std::vector<Orl::OrlItem>& items);
    void SavePendingItems();
    static std::string DailyKey(int type) { return DailyOfferItemKey + std::to_string(type); }
    int HighestOrLowest(bool highest) const;

    Game::Account::StoredValue<int64_t> _purchaseCount{"AnalyticsCountService.purchaseCount", 0};
    Game::Account::StoredValue<int64_t> _momentPurchasedNoads{"AnalyticsCountService.momentPurchasedNoads",
                                                              0};
    Game::Account::StoredValue<bool> _isFirstPurchase{"AnalyticsCountService.isFirstPurchase", true};
    Game::Account::StoredValue<int> _cashShopValue{"AnalyticsCountService.cashShopValue", 30};
    Game::Account::StoredValue<int64_t> _shopRefreshMoment{"AnalyticsCountService.shopRefreshMoment", 0};
    Game::Account::StoredValue<std::string> _dateLastShownNoAds{"DateLastShownNoAds", "0_50"};
    Game::Account::StoredValue<bool> _purchasedPremiumPack{"AnalyticsCountService.purchasedPremiumPack",
                                                           false};
    Game::Account::StoredValue<int> _dateLastRefreshDailyShopOffer{"DateLastRefreshDailyShopOffer", 0};
    Game::Account::StoredValue<bool> _purchasedSkipRewardedAds{
        "AnalyticsCountService.purchasedSkipRewardedAds", false};
    // The items of grants still to add, as an item-list text.
    Game::Account::StoredValue<std::string> _pendingGrantItems{"ShopIAPController.pendingGrantItems", ""};

    std::vector<VisibleUnlockHud> _lstVisibleUnlockHud;
    std::vector<Orl::OrlItem> _pendingItems;
    Game::Core::OneListener<> _onCheckPremiumPackStatus;
    int _offerRequests = 0;
};

}  // namespace Game::Shop
