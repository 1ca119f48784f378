/*
 * Applies finished purchases to the player's save, and also keeps the cash deal, the daily deals
 * and the offer popups. A purchase enters through OnIAPProductPurchasedSuccessful, which finds the
 * table record, adds the reward items one at a time, gives the pack's other rights and logs the
 * event. Items the game cannot take yet stay in a stored list for RetryPendingGrants. Load belongs
 * before all this, since it reads the stored values and rebuilds the pending list from its text.
 * The popups take their offer from OfferController, whose shown flag stops an automatic popup from
 * repeating.
 */
#include "game/shop/ShopIAPController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/data/OrlItemUtils.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/NoticeManager.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/level/places/entities/EntityModel.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/liveops/UILiveOpsRewards.h"
#include "game/liveops/UIPassPopup.h"
#include "game/services/AdsManager.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/OfferController.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/DateUtils.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Shop {

REGISTER_COMPONENT(ShopIAPController);

using Orl::OrlItem;
using Orl::OrlItemType;
using Orl::Config::ConfigShopRecord;
using Orl::Config::PackageType;
using Orl::Config::PowerType;

namespace {

Game::GameManager* CurrentGameManager() {
    return Orl::OrlUtil::Level->CurrentGameManager();
}

Domain::GameModel* CurrentModel() {
    auto* gm = CurrentGameManager();
    return gm ? gm->Model : nullptr;
}

int64_t Now() {
    return Dask::Utils::DateUtils::UtcSecondNow();
}

void DestroyBanner() {
    if (auto* ads =
            Game::Services::AdsManager::IsInstanceValid() ? Game::Services::AdsManager::Instance() : nullptr)
        ads->HideBannerAds();
}

// The offer waits for the splash screen to go and the camera to be back on the player.
Platform::Async::Task<void> WaitForOfferMoment() {
    while (Game::UI::SplashScreenHudView::IsSplashScreenOn()) co_await Platform::Async::NextFrame();
    for (;;) {
        // The tutorial is looked up again on each pass, because it can come or go between frames.
        // Without a tutorial or its camera there is nothing to wait for.
        auto* tutorial =
            Game::UI::TutorialCtl::IsInstanceValid() ? Game::UI::TutorialCtl::Instance() : nullptr;
        auto* camera = tutorial ? tutorial->CameraController() : nullptr;
        if (!camera || camera->IsTargetingPlayer()) co_return;
        co_await Platform::Async::NextFrame();
    }
}

std::string RemoteText(Brisko::Analytics::RemoteConfigKey key, const std::string& fallback) {
    return Brisko::Analytics::FirebaseManager::Instance().GetStringConfig(key, fallback);
}

}  // namespace

std::vector<Daily_Offer_Item> Daily_Offer_Item::ParseList(const std::string& text) {
    std::vector<Daily_Offer_Item> out;
    // Text that does not parse gives a discarded value, not a throw, and so an empty list.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return out;
    for (const auto& e : j) {
        if (!e.is_object()) continue;
        Daily_Offer_Item item;
        // A missing or non-integer field keeps the item's default, and the item is still added;
        // only entries that are no objects are dropped.
        if (e.contains("id") && e["id"].is_number_integer()) item.Id = e["id"].get<int>();
        if (e.contains("count") && e["count"].is_number_integer()) item.Count = e["count"].get<int>();
        if (e.contains("reward")) {
            const auto& r = e["reward"];
            // A number is taken as its text, the way the table writes it (1.15, not 1.1499...).
            item.Reward = r.is_string() ? r.get<std::string>() : r.dump();
        }
        out.push_back(std::move(item));
    }
    return out;
}

// ---- grants and entitlements -----------------------------------------------------------------

void ShopIAPController::Load() {
    // Each value has its own try, so one unreadable entry is logged and the others still load.
    auto load = [](auto& value) {
        try {
            value.Load();
        } catch (const std::exception& e) {
            Game::Log::Error("[ShopIAPController] unreadable " + value.Key() + ": " + e.what());
        }
    };
    load(_purchaseCount);
    load(_momentPurchasedNoads);
    load(_isFirstPurchase);
    load(_cashShopValue);
    load(_shopRefreshMoment);
    load(_dateLastShownNoAds);
    load(_purchasedPremiumPack);
    load(_dateLastRefreshDailyShopOffer);
    load(_purchasedSkipRewardedAds);
    load(_pendingGrantItems);
    // The working list is rebuilt from the text just loaded; text that cannot be parsed gives an
    // empty list.
    _pendingItems =
        Orl::OrlItemUtils::ParseStringToListItem(_pendingGrantItems.Value()).value_or(std::vector<OrlItem>{});
}

// Stamps the purchase moment only. GrantNoAdsNow stamps it too and also takes down a banner that
// is on screen.
void ShopIAPController::PurchasedRemovedAdsPack() {
    _momentPurchasedNoads.SetValue(Now());
}

void ShopIAPController::GrantNoAdsNow() {
    _momentPurchasedNoads.SetValue(Now());
    DestroyBanner();
}

void ShopIAPController::WearSkin(int skinId) {
    auto* model = CurrentModel();
    // A negative id means the record has no skin to give, so callers can pass SkinId unchecked.
    if (!model || skinId < 0) return;
    model->UnlockSkins(skinId);
    model->SaveCurrentSkins(skinId);
}

void ShopIAPController::CloseIfVisible(const char* popupName) {
    if (auto* popup = Dask::UI::UIManager::GetVisiblePopup(popupName)) popup->OnCloseClick();
}

// The result tells the caller whether the purchase was dealt with. It is true even when some items
// could not be added yet, because those are then in the stored pending list; returning false for
// them would invite the same purchase to be granted again.
bool ShopIAPController::OnIAPProductPurchasedSuccessful(const IAPProduct* product) {
    if (!product) {
        Game::Log::Error("At OnIAPCompleted(Product product): product is null");
        return false;
    }
    ConfigShopRecord* record = Orl::Config::ConfigManager::ConfigShop.GetByProductId(product->Id);
    if (!record || product->Id.empty()) {
        // Nothing is granted, charged or counted: the purchase stays pending at the store until a
        // table that knows the product comes.
        Game::Log::Error("[ShopIAPController] unknown product " + product->Id + ": kept pending");
        Dask::UI::UIManager::ShowAlertMessage("Config is Null " + product->Id, Dask::UI::AlertType::Normal);
        return false;
    }

    // The server's grant decides the contents when there is one; the table's otherwise.
    std::vector<OrlItem> items;
    if (product->Grant)
        items = Orl::OrlItemUtils::ParseStringToListItem(product->Grant->Rewards)
                    .value_or(std::vector<OrlItem>{});
    else
        items = record->ListRewards();
    if (!items.empty()) {
        for (auto& item : items) {
            // The category and source go along to AddAResource with each item. Types other than
            // these three keep the source they came with.
            item.Category = Orl::ResourceCategory::Purchase;
            if (item.Type == OrlItemType::Cash) item.Source = Orl::ResourceSource::ShopCash;
            if (item.Type == OrlItemType::Gem) item.Source = Orl::ResourceSource::ShopGem;
            if (item.Type == OrlItemType::Clover) item.Source = Orl::ResourceSource::ShopClover;
        }
        // The rewards popup opens only if the whole list went in, so it does not show items that
        // are still waiting.
        if (AddItemsOneByOne(items)) {
            auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
            param->ListItems = items;
            Dask::UI::UIManager::ShowPopup("Rewards", param);
        }
    }
    // This runs for an empty item list too, as a pack may consist of rights alone, such as a pass.
    GrantExtras(*record);
    // Type and PackType are separate fields: Type marks the record as a ticket, and GrantTickets
    // then chooses by PackType. The ticket pack types fall through GrantExtras' default without
    // effect.
    if (record->Type == PowerType::Ticket) GrantTickets(*record);
    LogAnalyticsIAP(*product);
    return true;
}

// Adds the items in order and returns true only if each one was taken. For A, B, C the stored list
// reads B, C while A is added, then C, then nothing. If B is refused it joins _pendingItems, so
// the list reads B while C is added and B at the end.
bool ShopIAPController::AddItemsOneByOne(const std::vector<OrlItem>& items) {
    auto* gm = CurrentGameManager();
    bool all = true;
    for (size_t i = 0; i < items.size(); ++i) {
        // The items after this one wait in the stored list first: adding an item saves the model,
        // and that save then takes the shorter list with it, so a stop between two items neither
        // loses nor repeats one.
        std::vector<OrlItem> waiting = _pendingItems;
        // The + 1 leaves out the item being added now. For the last item the range is empty, so
        // only items that failed earlier are stored.
        waiting.insert(waiting.end(), items.begin() + static_cast<std::ptrdiff_t>(i) + 1, items.end());
        _pendingGrantItems.SetValue(Orl::OrlItemUtils::ParseListItemToString(waiting));
        const auto& item = items[i];
        // Without a game manager no item can be added, and the whole list ends up pending.
        const bool added = gm && gm->AddAResource(item, item.Source, item.Category, item.Booster);
        if (added) continue;
        Game::Log::Error("[ShopIAPController] could not add " +
                         Orl::OrlItemUtils::ParseListItemToString({item}) + " yet: kept for retry");
        _pendingItems.push_back(item);
        all = false;
    }
    // Writes the final state once more, because an item refused last was not yet in the text
    // stored before it.
    SavePendingItems();
    return all;
}

void ShopIAPController::SavePendingItems() {
    _pendingGrantItems.SetValue(Orl::OrlItemUtils::ParseListItemToString(_pendingItems));
}

// Tries each waiting item once and returns true when none is left. With A and B waiting and B
// refused again, the list becomes B and the result is false. Refused items go back in their old
// order, so a call without a game manager leaves the list as it was.
bool ShopIAPController::RetryPendingGrants() {
    if (_pendingItems.empty()) return true;
    // The list is moved out and cleared first, so refused items can be pushed back while the loop
    // walks the old ones.
    auto waiting = std::move(_pendingItems);
    _pendingItems.clear();
    auto* gm = CurrentGameManager();
    for (const auto& item : waiting) {
        if (gm && gm->AddAResource(item, item.Source, item.Category, item.Booster)) continue;
        _pendingItems.push_back(item);
    }
    SavePendingItems();
    return _pendingItems.empty();
}

// Gives what a pack holds besides its items. Flags are saved before the matching popup is closed
// or told to unlock its rows, so a popup that reads the flag at that point finds it set.
void ShopIAPController::GrantExtras(const ConfigShopRecord& record) {
    switch (record.PackType) {
        case PackageType::NoAdsPack:
            GrantNoAdsNow();
            // SetNextOffer checks the time itself, so the offer moves on here only if its hours
            // are up.
            if (auto* offers = OfferController::Instance()) offers->SetNextOffer();
            CloseIfVisible("NoAdsPackPopup");
            break;
        case PackageType::PremiumPack:
            // Set before the mount calls at the end of this case, since both return early unless
            // HasPurchasedPremiumPack holds.
            _purchasedPremiumPack.SetValue(true);
            GrantNoAdsNow();
            WearSkin(1);
            if (auto* offers = OfferController::Instance()) offers->SetNextOffer();
            CloseIfVisible("PremiumPackPopup");
            // Skipping rewarded ads comes with these three records only; another premium pack
            // gives everything else in this case.
            if (record.Id == 61 || record.Id == 62 || record.Id == 63)
                _purchasedSkipRewardedAds.SetValue(true);
            RaiseCheckPremiumPackStatus();
            GrantPremiumPackMountIfMissing();
            AutoActivatePremiumPackMount();
            break;
        case PackageType::Pass:
            // Without a model neither the flag nor the event is written, but an open pass popup is
            // still told.
            if (auto* model = CurrentModel()) {
                model->SavePassPremiumPurchased(true);
                Brisko::Analytics::AnalyticsManager::LogEvent(
                    "bp_buy",
                    {{"level", std::to_string(model->LoadLvl()) + "_" + std::to_string(model->Hotel)},
                     {"type", std::string("Premium")}});
            }
            // An open pass shows its premium rewards unlocking.
            if (auto* pass = dynamic_cast<Game::LiveOps::UIPassPopup*>(
                    Dask::UI::UIManager::GetVisiblePopup("MoorvalePass")))
                pass->OnPremiumPassPurchased();
            break;
        case PackageType::LiveOpsPremium:
            // The event keeps the flag (and its log) itself; an open rewards popup unlocks its rows.
            if (Game::LiveOps::LiveOpsManager::IsInstanceValid())
                Game::LiveOps::LiveOpsManager::Instance()->SavePremiumPurchased(true);
            else if (auto* model = CurrentModel())
                model->SaveLiveOpsPremiumPurchased(true, "");
            // The cast gives null when no popup is visible under that name or it is of another
            // class, and the step is then skipped.
            if (auto* rewards = dynamic_cast<Game::LiveOps::UILiveOpsRewards*>(
                    Dask::UI::UIManager::GetVisiblePopup("LiveOpsPopup")))
                rewards->OnPremiumPurchased();
            break;
        case PackageType::EndlessOfferPack:
            // The endless offer's node whose purchase this was claims its step.
            if (Game::LiveOps::LiveOpsManager::IsInstanceValid())
                Game::LiveOps::LiveOpsManager::Instance()->FireEndlessOfferPurchased();
            break;
        case PackageType::LiveOpsOffer:
            if (auto* model = CurrentModel()) model->SaveLiveOpsOfferPurchased(true);
            WearSkin(record.SkinId);
            CloseIfVisible("LiveOpsOfferPopup");
            if (auto* views = Game::UI::UIGameViewManager::IsInstanceValid()
                                  ? Game::UI::UIGameViewManager::Instance()
                                  : nullptr)
                if (auto* view = views->GetViewByName<Game::UI::UIGameView>("GamePlay"))
                    view->ToggleUIElement(Game::UI::UIElement::LiveOpsOfferBtn, false);
            break;
        default:
            break;
    }
}

// Saves the tickets for the record's own world. For a single ticket the fund controller's settings
// decide whether no-ads comes with it, and for Gold the skin too. The combined pack gives both
// tickets, no-ads and the skin without asking those settings.
void ShopIAPController::GrantTickets(const ConfigShopRecord& record) {
    auto* model = CurrentModel();
    auto* fund = MoorvaleFundController::IsInstanceValid() ? MoorvaleFundController::Instance() : nullptr;
    switch (record.PackType) {
        case PackageType::Silver:
            if (model) model->SaveSilverTicket(true, record.World);
            if (MoorvaleFundController::IsNoADIncluded(Orl::Config::FundPackType::Silver)) GrantNoAdsNow();
            break;
        case PackageType::Gold:
            if (model) model->SaveGoldTicket(true, record.World);
            if (MoorvaleFundController::IsNoADIncluded(Orl::Config::FundPackType::Gold)) GrantNoAdsNow();
            if (MoorvaleFundController::IsSkinIncluded(Orl::Config::FundPackType::Gold))
                WearSkin(record.SkinId);
            break;
        case PackageType::SilverGold:
            if (model) {
                model->SaveSilverTicket(true, record.World);
                model->SaveGoldTicket(true, record.World);
            }
            GrantNoAdsNow();
            WearSkin(record.SkinId);
            break;
        default:
            break;
    }
    // Fired after the tickets are saved, so a listener that reads the model finds the new state.
    // The popup is closed last.
    if (fund) fund->FirePackPurchased();
    CloseIfVisible("FundPopup");
}

// Adds the premium mount to the saved list of owned mounts. It can be called again at no cost: a
// player without the pack, or with the mount already listed, is left unchanged.
void ShopIAPController::GrantPremiumPackMountIfMissing() {
    Game::Log::Info(
        std::string("[ShopIAPController] GrantPremiumPackMountIfMissing: HasPurchasedPremiumPack=") +
        (HasPurchasedPremiumPack() ? "True" : "False"));
    if (!HasPurchasedPremiumPack()) return;
    auto* model = CurrentModel();
    if (!model) return;
    const std::string text = model->LoadMountObtained();
    const auto mounts = Domain::SaveText::ParseUnderscoreList(text);
    const bool has = std::find(mounts.begin(), mounts.end(), PremiumMountIndex) != mounts.end();
    Game::Log::Info("[ShopIAPController] Current mounts: '" + text + "', PremiumUnicornId=" +
                    std::to_string(PremiumMountIndex) + ", Contains=" + (has ? "True" : "False"));
    if (has) return;
    // The list is numbers joined by underscores. "2_5" gets an underscore and the new index at its
    // end, while an empty list becomes the index alone, since a leading underscore would add an
    // empty part.
    model->SaveMountObtained(text.empty() ? std::to_string(PremiumMountIndex)
                                          : text + "_" + std::to_string(PremiumMountIndex));
    Game::Log::Info("[ShopIAPController] Retroactive fix: Granted PremiumUnicorn mount (ID: " +
                    std::to_string(PremiumMountIndex) + ") to Premium Pack owner");
}

void ShopIAPController::AutoActivatePremiumPackMount() {
    if (!HasPurchasedPremiumPack()) return;
    auto* gm = CurrentGameManager();
    auto* player = gm ? gm->Player.get() : nullptr;
    if (!player) return;
    // Only the mount index needs the view; the speed buff below is set even when the player has
    // none.
    if (auto* view = player->View()) view->mountIdx = PremiumMountIndex;
    player->GetBuffedSpeed();
    // The largest time marks the buff permanent in the player: later speed rewards cannot end it
    // or push it past the range.
    player->SetRemainBuffTimeSeconds(std::numeric_limits<int>::max());
    Game::Log::Info(
        "[ShopIAPController] AutoActivatePremiumPackMount: Activated PERMANENT PremiumUnicorn mount for "
        "Premium "
        "Pack owner");
}

void ShopIAPController::LogAnalyticsIAP(const IAPProduct& product) {
    // The flag is cleared once the event is logged, so "first_purchase" is sent for one purchase
    // and "iap_purchase" for each.
    if (_isFirstPurchase.Value()) {
        auto* model = CurrentModel();
        Brisko::Analytics::AnalyticsManager::LogEvent(
            "first_purchase", {{"play_mode", std::string(model && model->Hotel == 2 ? "World2" : "World1")},
                               {"id", product.Id},
                               {"level", model ? model->LoadLvl() : 0}});
        _isFirstPurchase.SetValue(false);
    }
    _purchaseCount.SetValue(_purchaseCount.Value() + 1);
    // The price is narrowed to float and widened again, so 4.99 is sent as about 4.98999977.
    Brisko::Analytics::AnalyticsManager::LogEvent(
        "iap_purchase", {{"product_id", product.Id},
                         {"price", static_cast<double>(static_cast<float>(product.LocalPrice))},
                         {"currency", product.CurrencyCode}});
}

// ---- cash deal and prices ----------------------------------------------------------------------

int ShopIAPController::GemCostAtDeal(int cash, int cashShopValue) {
    // The price is cash * 5 / (2 * deal), rounded up, and at least 1 gem. At a deal of 30, 60 cash
    // costs 300 / 60 = 5 gems and 100 cash costs 500 / 60 = 8.33, so 9.
    if (cash < 1) return 1;
    // A deal of 0 or less means none has been set; 30 stands in for it and keeps the division
    // below from having a zero divisor.
    const float deal = static_cast<float>(cashShopValue <= 0 ? 30 : cashShopValue);
    // The doubling is done in float, because a large deal added to itself as an int could
    // overflow.
    const float gems = std::ceil(static_cast<float>(cash) * 5.0f / (deal + deal));
    // A small deal can price past the int range: clamped first, never converted out of range.
    if (gems >= 2147483520.0f) return std::numeric_limits<int>::max();
    const int whole = static_cast<int>(gems);
    return whole <= 1 ? 1 : whole;
}

void ShopIAPController::AddListVisibleUnlockHud(const Game::Level::EntityModel& model, int price) {
    // An id is listed once. A second call with another price changes nothing until the entry has
    // been removed.
    if (price <= 0 || ExistHud(model)) return;
    // The list stays sorted by rising price, which lets HighestOrLowest read its two ends. Adding
    // 50 to 10, 50, 80 puts it before the old 50; a price above all others goes to the end.
    auto at = std::find_if(_lstVisibleUnlockHud.begin(), _lstVisibleUnlockHud.end(),
                           [price](const VisibleUnlockHud& e) { return e.price >= price; });
    _lstVisibleUnlockHud.insert(at, VisibleUnlockHud{model.ID, price});
}

void ShopIAPController::RemoveListVisibleUnlockHud(const Game::Level::EntityModel& model) {
    auto it = std::find_if(_lstVisibleUnlockHud.begin(), _lstVisibleUnlockHud.end(),
                           [&model](const VisibleUnlockHud& e) { return e.id == model.ID; });
    // A place that was not listed is ignored, so removal needs no check beforehand.
    if (it != _lstVisibleUnlockHud.end()) _lstVisibleUnlockHud.erase(it);
}

bool ShopIAPController::ExistHud(const Game::Level::EntityModel& model) const {
    return std::any_of(_lstVisibleUnlockHud.begin(), _lstVisibleUnlockHud.end(),
                       [&model](const VisibleUnlockHud& e) { return e.id == model.ID; });
}

// With places on sale this is one end of the sorted list. Without them a single room's price
// answers for both, so highest and lowest are then equal.
int ShopIAPController::HighestOrLowest(bool highest) const {
    if (!_lstVisibleUnlockHud.empty())
        return highest ? _lstVisibleUnlockHud.back().price : _lstVisibleUnlockHud.front().price;
    auto* gm = CurrentGameManager();
    if (!gm) return 0;
    // Before any progress the price to buy room number 1 is used. If no such room is found, the
    // search goes on to the highest unlocked room below.
    if (gm->Model->LoadProgress() <= 0) {
        for (auto* room : gm->Rooms)
            if (room && room->Room() && room->Room()->Config().Number == 1)
                return room->Room()->PricePurchase;
    }
    auto* top = gm->GetHighestUnlockedRoom();
    // With no unlocked room the answer is 0, the same as with no game.
    return top && top->Room() ? top->Room()->PriceUpdate : 0;
}

int ShopIAPController::GetHighest() const {
    return HighestOrLowest(true);
}

int ShopIAPController::GetLowest() const {
    return HighestOrLowest(false);
}

// Freezes the highest price on sale as the deal. GetCashAmount works from this stored value, so
// its pack amounts hold still until the next refresh even while places are bought.
void ShopIAPController::RefreshDeal() {
    _cashShopValue.SetValue(GetHighest());
    _shopRefreshMoment.SetValue(Now());
    if (auto* notices =
            Game::UI::NoticeManager::IsInstanceValid() ? Game::UI::NoticeManager::Instance() : nullptr)
        notices->TriggerEvent(Game::UI::Notice::ShopRefreshCash, 1);
}

int64_t ShopIAPController::GetSecsUntilRefresh() const {
    // Zero or a negative result means the refresh is due: 10 seconds past the end gives -10. The
    // caller has to act on it, as nothing is refreshed here.
    return _shopRefreshMoment.Value() + DealRefreshSeconds - Now();
}

int64_t ShopIAPController::GetCashAmount(int shopId) const {
    // Held in 64 bits because the multiples can outgrow an int: a deal of 100,000,000 times 40 is
    // 4,000,000,000.
    const int64_t deal = _cashShopValue.Value();
    switch (static_cast<ShopItemId>(shopId)) {
        case ShopItemId::CashPack1:
            return deal * 2;
        case ShopItemId::CashPack2:
            return deal * 10;
        case ShopItemId::CashPack3:
            return deal * 40;
        default:
            // -1 marks an id that is no cash pack, which keeps it apart from a real amount of 0.
            return -1;
    }
}

// ---- daily deals ---------------------------------------------------------------------------------

std::vector<Daily_Offer_Item> ShopIAPController::DailyDeals() {
    // Parsed afresh on each call, so a change in the remote text takes effect without a restart.
    return Daily_Offer_Item::ParseList(
        RemoteText(Brisko::Analytics::RemoteConfigKey::daily_shop_offer, Orl::OrlDefine::Daily_Shop_Offer));
}

// Only asks whether a refresh is due; RefreshDailyShopOffer makes the same two tests itself before
// it writes.
bool ShopIAPController::CheckRefreshDailyShopOffer() const {
    auto* gm = CurrentGameManager();
    return gm && gm->CheckUnlockDailyShopOfferCondition() &&
           _dateLastRefreshDailyShopOffer.Value() < Dask::Utils::DateUtils::UtcDayNow();
}

bool ShopIAPController::RefreshDailyShopOffer() {
    auto* gm = CurrentGameManager();
    if (!gm || !gm->CheckUnlockDailyShopOfferCondition()) return false;
    const int today = Dask::Utils::DateUtils::UtcDayNow();
    if (_dateLastRefreshDailyShopOffer.Value() >= today) return false;
    // Once today is stamped, GetDailyShopOfferWatchCount trusts the stored counts again, so the
    // old ones have to be zeroed in this same call.
    _dateLastRefreshDailyShopOffer.SetValue(today);
    for (const auto& deal : DailyDeals()) Platform::PlayerPrefs::SetInt(DailyKey(deal.Id), 0);
    return true;
}

void ShopIAPController::IncrementDailyShopOfferWatchCount(int type) {
    Platform::PlayerPrefs::SetInt(DailyKey(type), GetDailyShopOfferWatchCount(type) + 1);
}

int ShopIAPController::GetDailyShopOfferWatchCount(int type) const {
    // Counts from an earlier day are still stored but read as 0 until RefreshDailyShopOffer stamps
    // the new day.
    if (_dateLastRefreshDailyShopOffer.Value() < Dask::Utils::DateUtils::UtcDayNow()) return 0;
    return Platform::PlayerPrefs::GetInt(DailyKey(type), 0);
}

bool ShopIAPController::UserGetDailyShopOfferOnce() const {
    for (PowerType type : {PowerType::Gem, PowerType::Cash, PowerType::Clover})
        if (GetDailyShopOfferWatchCount(static_cast<int>(type)) > 0) return true;
    return false;
}

// ---- offers --------------------------------------------------------------------------------------

Platform::Async::Task<void> ShopIAPController::ShowPopupOffer(int progress, std::function<void()> callback) {
    // Counted before the wait, so it holds the number of requests, not of popups opened.
    ++_offerRequests;
    // The controller can be destroyed while the coroutine waits, so the handle is taken now and
    // asked again afterwards.
    Platform::Handle<ShopIAPController> self(this);
    co_await WaitForOfferMoment();
    // The handle is tested first: automaticOffers is a member and must not be read once the
    // controller is gone. The callback is not called on this exit or the next.
    if (!self.Get() || !automaticOffers) co_return;
    auto* offers = OfferController::Instance();
    const int threshold = Brisko::Analytics::FirebaseManager::Instance().GetIntConfig(
        Brisko::Analytics::RemoteConfigKey::progress_show_offer, 27);
    auto* model = CurrentModel();
    // Outside hotel 1 the progress threshold does not apply: at the default of 27, progress 5
    // opens nothing in hotel 1 but can open an offer in hotel 2. Without a model only the progress
    // counts.
    const bool notWorld1 = model && model->Hotel != 1;
    if (!offers || !(progress >= threshold || notWorld1) || offers->IsOfferLoopEmpty() ||
        offers->HasCurrentOfferShown())
        co_return;
    self.Get()->OpenCurrentOffer(std::move(callback));
}

// A tap opens the offer at once: unlike ShowPopupOffer it does not wait, look at the progress or
// mind that the offer was already shown.
void ShopIAPController::OnClickOfferButton(std::function<void()> callback) {
    auto* offers = OfferController::Instance();
    if (!offers || offers->IsOfferLoopEmpty()) return;
    OpenCurrentOffer(std::move(callback));
}

void ShopIAPController::OpenCurrentOffer(std::function<void()> callback) {
    auto* offers = OfferController::Instance();
    if (!offers) return;
    // An offer that ran out is replaced before its pack is read, so the popup shows the one that
    // is valid now.
    if (offers->IsOfferOver()) offers->SetNextOffer();
    const ConfigShopRecord* record = offers->GetCurrentOfferPack();
    if (!record) return;
    // Set after SetNextOffer, which clears this flag when it moves on.
    offers->SetHasCurrentOfferShown(true);
    auto param = std::make_shared<OfferController::PackPopupParam>();
    param->PackId = static_cast<ShopItemId>(offers->GetCurrentOfferId());
    param->SecondElapse = offers->GetOfferRemainTime();
    param->DiscountPercent = std::to_string(record->Discount);
    // Copied, not moved, because the exits below may still have to call it.
    param->OnClosedCallback = callback;
    const char* popup = nullptr;
    if (record->PackType == PackageType::NoAdsPack) {
        // The premium pack already includes no-ads, as GrantExtras shows, so its owner gets no
        // popup here. The callback runs at once to let the caller carry on.
        if (HasPurchasedPremiumPack()) {
            offers->SetNextOffer();
            if (callback) callback();
            return;
        }
        popup = "NoAdsPackPopup";
    } else if (record->PackType == PackageType::PremiumPack) {
        popup = "PremiumPackPopup";
    } else {
        return;
    }
    // Until the pack popups are in the game nothing opens: the buttons are refreshed at once, as
    // they would be when the popup closed.
    if (!Dask::UI::UIManager::ShowPopup(popup, param) && callback) callback();
}

}  // namespace Game::Shop
