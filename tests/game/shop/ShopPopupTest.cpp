// The shop popup and the purchase sheet from the shipped templates, driven by taps on their
// buttons, against the embedded server: a gem pack goes tap -> sheet -> Buy -> order and signed
// receipt -> server grant -> gems on screen; every other end of the sheet grants and orders
// nothing; cash is bought with gems; a cached shop sets every part again on each showing.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/places/entities/EntityModel.h"
#include "game/shop/IAPManager.h"
#include "game/shop/OfferController.h"
#include "game/shop/ShopIAPController.h"
#include "game/shop/ShopPurchase.h"
#include "game/shop/UIDailyDealsItem.h"
#include "game/shop/UIPurchaseSheet.h"
#include "game/shop/UIShopItem.h"
#include "game/shop/UIShopPopup.h"
#include "game/ui/UIIcon.h"
#include "kit/backend/APIManagerWrapper.h"
#include "kit/core/seams/Seam.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/engine/Paths.h"
#include "platform/storage/KeyValueStore.h"
#include "server/GameFunctions.h"
#include "server/backend/BackendServer.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/shop/ShopPopupSupport.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/kit/ui/UITestSupport.h"

namespace {

namespace fs = std::filesystem;
using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Game::Shop::IAPManager;
using Game::Shop::ShopIAPController;
using Game::Shop::ShopItem;
using Game::Shop::UIShopPopup;

// Common start of the paths to the shop's sections inside its scroll view.
constexpr const char* kContent = "Container/Viewport/Content/";

class ShopPopupTest : public ShopTest::ShopPopupFixture {
protected:
    // Asks for one section and waits half a second for the popup to open. The result is null if
    // the popup is not a UIShopPopup, so callers assert on it before going on.
    UIShopPopup* Open(ShopItem section = ShopItem::Gem) {
        auto param = std::make_shared<UIShopPopup::Param>();
        param->openShopItem = section;
        EXPECT_TRUE(UIManager::ShowPopup("Shop", param));
        Seconds(0.5);
        return dynamic_cast<UIShopPopup*>(Popup("Shop"));
    }
};

TEST_F(ShopPopupTest, AGemPackIsBoughtThroughTheSheetAndItsGemsShow) {
    ASSERT_NE(Open(), nullptr);
    const std::string gem1 = std::string(kContent) + "Gem/Items/Gem1/";
    EXPECT_EQ(Label("Shop", gem1 + "BtnBuy/PriceGroup/Price"), "$0.99") << "the store's price text";
    EXPECT_EQ(Label("Shop", gem1 + "Amount"), "80");

    Tap("Shop", gem1 + "BtnBuy");
    ASSERT_TRUE(SheetShows()) << "the store asks through the game's own sheet";
    EXPECT_EQ(Label("PurchaseSheet", "Container/Price"), "$0.99");
    // The product line is matched on the amount alone, so its wording may change without breaking
    // the test.
    EXPECT_NE(Label("PurchaseSheet", "Container/Product").find("80"), std::string::npos);
    EXPECT_EQ(Orders(), 0) << "nothing is ordered before Buy";

    Tap("PurchaseSheet", "Container/BtnBuy");
    EXPECT_FALSE(SheetShows());
    EXPECT_EQ(gm->Model->Gem, 80);
    EXPECT_EQ(Label("Shop", "Container/WalletGem/Text"), "80") << "the shop shows the new gems";
    // The whole list is compared, so an additional or repeated request fails too. ShopCatalog
    // comes from SetUp. The grant must come before ShopFinishOrder: a transaction closed first
    // could not be resumed if the grant were then lost.
    EXPECT_EQ(calls, (std::vector<std::string>{"ShopCatalog", "ShopCreateOrder", "ShopGrantPurchase",
                                               "ShopFinishOrder"}));
    EXPECT_TRUE(store->PendingPurchases().empty()) << "the transaction is finished once granted";
    EXPECT_EQ(shop->PurchaseCount(), 1);
}

// All endings run against one open shop, one after another. Each must also release the purchase it
// ended, or the next tap on the same button would not bring up a sheet again. The last purchase
// checks this once more with a real sale.
TEST_F(ShopPopupTest, EveryOtherEndOfTheSheetGrantsAndOrdersNothing) {
    struct Case {
        const char* name;
        Platform::StoreSheetSetting setting;
        // A null answer doubles as the expectation that no sheet appears for that setting.
        std::function<void()> answer;  // what the player does at the sheet; none without a sheet
    };
    const std::vector<Case> cases = {
        {"Cancel", Platform::StoreSheetSetting::Sheet,
         [this] { Tap("PurchaseSheet", "Container/BtnCancel"); }},
        {"back key", Platform::StoreSheetSetting::Sheet,
         [this] {
             // Calls the popup's back handler directly, in place of a key press.
             Popup("PurchaseSheet")->OnBackClick();
             Seconds(0.5);
         }},
        {"another popup hides it", Platform::StoreSheetSetting::Sheet,
         [this] {
             // Here the sheet is hidden from outside, without any of its own buttons, and this
             // must still end the purchase as a cancel does.
             UIManager::HidePopup("PurchaseSheet");
             Seconds(0.5);
         }},
        {"declined", Platform::StoreSheetSetting::Decline, nullptr},
        {"failed", Platform::StoreSheetSetting::Fail, nullptr},
    };
    ASSERT_NE(Open(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->Setting = c.setting;
        // Orders() counts from the last clear, so each case starts at zero.
        calls.clear();
        Tap("Shop", std::string(kContent) + "Gem/Items/Gem2/BtnBuy");
        EXPECT_EQ(SheetShows(), c.answer != nullptr);
        if (c.answer) c.answer();
        EXPECT_FALSE(SheetShows());
        EXPECT_EQ(gm->Model->Gem, 0);
        EXPECT_EQ(Orders(), 0);
        EXPECT_TRUE(store->PendingPurchases().empty());
        EXPECT_EQ(shop->PurchaseCount(), 0);
    }
    // The sheet still works after all that.
    store->Setting = Platform::StoreSheetSetting::Sheet;
    Tap("Shop", std::string(kContent) + "Gem/Items/Gem2/BtnBuy");
    Tap("PurchaseSheet", "Container/BtnBuy");
    EXPECT_EQ(gm->Model->Gem, 500);
}

TEST_F(ShopPopupTest, ATokenPurchaseSendsTheShownPriceEncryptedAndAForgedPriceIsRefused) {
    // The game and the server share the payload key.
    Orl::APIManagerWrapper::SetSecrets({"TestPayloadKey0123456789", "1029384756102938"});
    const Orl::Config::ConfigShopRecord* premium = nullptr;
    // The record is looked up by product id and kept as a pointer into the loaded table, which
    // stays in place until TearDown clears the configuration.
    for (const auto& r : Orl::Config::ConfigManager::ConfigShop.Records())
        if (r.ProductId == "com.moorvale.premium") premium = &r;
    ASSERT_NE(premium, nullptr);
    std::vector<nlohmann::json> sent;
    bool forge = true;
    // tamper sees every request, so others are let through unchanged. The copy for sent is taken
    // before the forging, so it holds what the game itself produced.
    tamper = [&](const std::string& name, nlohmann::json& arg) {
        if (name != "QUORPurchase") return;
        sent.push_back(arg);
        // The forged price is encrypted with the shared key, so the server can read it. The
        // refusal therefore tests the comparison of prices and not a failure to decrypt.
        if (forge) arg["EncryptData"] = Orl::APIManagerWrapper::CreateEncryptData(0.0001f);
    };
    // The optional stays empty if the callback is not run within half a second, which keeps "no
    // answer" apart from "refused".
    auto buy = [&] {
        std::optional<bool> result;
        Game::Shop::ShopPurchase::Buy(*premium, Game::Shop::PurchaseType::QUOR,
                                      [&](bool ok) { result = ok; });
        Seconds(0.5);
        return result;
    };
    // A lower price than the server's: refused, nothing granted.
    EXPECT_EQ(buy(), std::optional<bool>(false));
    // A refusal must leave neither the entitlement nor the gems behind.
    EXPECT_FALSE(shop->HasPurchasedRemoveAdsPack());
    EXPECT_EQ(gm->Model->Gem, 0);
    // As shown: the price travels only encrypted, and the server grants the pack.
    forge = false;
    EXPECT_EQ(buy(), std::optional<bool>(true));
    // One request from the refused attempt and one from the accepted one, so nothing was sent
    // twice.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back()["ProductId"], "com.moorvale.premium");
    EXPECT_FALSE(sent.back().contains("ShownPrice")) << "no price in the clear";
    EXPECT_TRUE(sent.back()["EncryptData"].is_string());
    EXPECT_TRUE(shop->HasPurchasedRemoveAdsPack());
    EXPECT_GT(gm->Model->Gem, 0);
    // The secrets are static state outside the fixture, so the test that set them clears them.
    Orl::APIManagerWrapper::ResetForTests();
}

TEST_F(ShopPopupTest, CashIsBoughtWithGemsAndAShortBalanceChangesNothing) {
    // With a pack price of 10, 15 gems pay for one pack and leave 5, too few for a second.
    gm->Model->Gem = 15;
    // A place on sale for 500 sets the deal the cash packs are priced from.
    Game::Level::EntityModel onSale("Hotel1Room2", 0, Orl::EntityType::Room);
    // Done before the shop is opened, so the entries are set up with this deal already in force.
    shop->AddListVisibleUnlockHud(onSale, 500);
    ASSERT_NE(Open(ShopItem::Cash), nullptr);
    const std::string cash1 = std::string(kContent) + "Cash/World1/Items/Cash1/";
    auto* entry = Child("Shop", cash1)->GetComponent<Game::Shop::UIShopItem>();
    // Kept in 64 bits, as the amounts can exceed an int.
    const int64_t amount = entry->CashAmount();
    EXPECT_EQ(amount, shop->GetCashAmount(16));
    // Without this check an amount of 0 would let the balance checks below pass although nothing
    // was given.
    ASSERT_GT(amount, 0);
    EXPECT_EQ(Label("Shop", cash1 + "BtnBuy/PriceGroup/Price"), "10");

    Tap("Shop", cash1 + "BtnBuy");
    EXPECT_EQ(gm->Model->Gem, 5);
    EXPECT_EQ(gm->Model->MoorvaleCash(), amount);
    // The rewards popup opens on top of the shop after the purchase; it is closed before the next
    // tap, as a player would do.
    EXPECT_EQ(Popup("Rewards")->VisibilityState(), VisibilityState::Shown);
    UIManager::HidePopup("Rewards");
    Seconds(0.5);

    Tap("Shop", cash1 + "BtnBuy");
    EXPECT_EQ(gm->Model->Gem, 5) << "5 gems do not buy a pack of 10";
    // The refusal takes no gems and gives no cash: both balances stay where the first purchase
    // left them.
    EXPECT_EQ(gm->Model->MoorvaleCash(), amount);
    // Asserted first because back() on an empty vector is undefined.
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back(), Dask::Localization::TextLocalizer::GetString(
                                 "txtNotEnoughCurrency", Dask::Localization::LocalizationCategory::NONE));
    EXPECT_EQ(Orders(), 0) << "cash for gems never reaches the store";
}

TEST_F(ShopPopupTest, EachDailyDealShowsThePictureOfWhatItGives) {
    // Saved progress would otherwise count as a beginner's and the free section would stay closed.
    gm->Model->SetPrestigeResetTimes(1, 1);  // past the beginner: the daily deals are open
    ASSERT_NE(Open(), nullptr);
    const std::string deals = std::string(kContent) + "Free/Items/";
    ASSERT_TRUE(Child("Shop", std::string(kContent) + "Free")->activeSelf());
    const auto list = ShopIAPController::DailyDeals();
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The objects are named Deal1 to Deal3 while the list starts at 0, so entry 0 is looked up
        // as Deal1.
        auto* icon = Child("Shop", deals + "Deal" + std::to_string(i + 1) + "/Icon");
        ASSERT_NE(icon, nullptr);
        const auto kind = Game::Shop::UIDailyDealsItem::ConvertPowerType(list[i].Id);
        // An id without an item type has no picture to compare, so it must fail here and not
        // further down.
        ASSERT_NE(kind, Orl::OrlItemType::None);
        EXPECT_EQ(icon->GetComponent<Platform::UI::Image>()->spritePath(),
                  Game::UI::UIIcon::PicturePath("", kind, 1).value_or("<none>"));
    }
}

// The shop is opened three times in one test, each time with other conditions, because a part that
// is set up only on the first showing would keep its old state and pass a single-showing test.
TEST_F(ShopPopupTest, EachShowingSetsEveryPartAgain) {
    const std::string noAds = std::string(kContent) + "NoAds/NoAdsItem";
    const std::string premium = std::string(kContent) + "PremiumPack/PremiumPackItem";
    const std::string offerTitle = std::string(kContent) + "NoAds/Title";
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Child("Shop", noAds)->activeSelf());
    EXPECT_TRUE(Child("Shop", premium)->activeSelf());
    EXPECT_TRUE(Child("Shop", std::string(kContent) + "Cash/World1")->activeSelf());
    EXPECT_FALSE(Child("Shop", std::string(kContent) + "Cash/World2")->activeSelf());
    UIManager::HidePopup("Shop");
    Seconds(0.5);

    // World 2, premium owned (which also removes ads): the same cached popup shows world 2's cash
    // and neither pack, and the offer section loses its title.
    gm->Model->Hotel = 2;
    // Premium and no-ads are separate flags. A purchase of the pack sets both, so setting them by
    // hand must do the same.
    shop->SetPurchasedPremiumPack(true);
    shop->PurchasedRemovedAdsPack();
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Child("Shop", std::string(kContent) + "Cash/World1")->activeSelf());
    EXPECT_TRUE(Child("Shop", std::string(kContent) + "Cash/World2")->activeSelf());
    EXPECT_FALSE(Child("Shop", noAds)->activeSelf());
    EXPECT_FALSE(Child("Shop", premium)->activeSelf());
    EXPECT_FALSE(Child("Shop", offerTitle)->activeSelf());
    UIManager::HidePopup("Shop");
    Seconds(0.5);

    // A store whose catalogue has not come: the table price shows, the entry is inactive and a tap
    // asks for a connection instead of buying.
    auto offline = std::make_shared<Platform::BackendStore>(caller);
    // The new store shares the caller but has not loaded a catalogue. Installing a facade on it
    // makes the shop, when next opened, read from this store.
    IAPManager::Install(std::make_unique<IAPManager>(offline, caller));
    ASSERT_NE(Open(), nullptr);
    const std::string gem1 = std::string(kContent) + "Gem/Items/Gem1/";
    // The missing currency sign tells the two sources apart: the table holds 0.99, the store's
    // text is $0.99.
    EXPECT_EQ(Label("Shop", gem1 + "BtnBuy/PriceGroup/Price"), "0.99");
    EXPECT_TRUE(Child("Shop", gem1 + "BgDisable")->activeSelf());
    // The tap goes to the cover that lies over the entry and not to the buy button beneath it.
    Tap("Shop", gem1 + "BgDisable");
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back(), Dask::Localization::TextLocalizer::GetString(
                                 "txtNeedInternet", Dask::Localization::LocalizationCategory::NONE));
    EXPECT_FALSE(SheetShows());
    // Once the catalogue comes the entry takes the store's price within a second.
    offline->LoadCatalogue({});
    // The popup is not opened again here. The wait is longer than the one-second interval, so at
    // least one check by the entry falls into it.
    Seconds(1.5);
    EXPECT_EQ(Label("Shop", gem1 + "BtnBuy/PriceGroup/Price"), "$0.99");
}

TEST_F(ShopPopupTest, AResumeWhileAGrantIsOnItsWayDoesNotAskForItAgain) {
    // Accept skips the sheet, so Purchase runs straight through to the grant request, which is
    // then held.
    store->Setting = Platform::StoreSheetSetting::Accept;
    holdGrants = true;
    IAPManager::Instance()->Purchase("com.moorvale.gempack1");
    ASSERT_EQ(held.size(), 1u);
    // A level starts while the grant's answer is still out.
    IAPManager::Instance()->StartInLevel();
    // Both the level start and this call look for unfinished purchases. The order is still pending
    // at that point, so only the memory of a request under way prevents a second one.
    IAPManager::Instance()->ResumePendingPurchases();
    EXPECT_EQ(held.size(), 1u) << "one grant request per order at a time";
    holdGrants = false;
    // exchange empties held before the answers run, so a request made by an answer cannot change
    // the list being walked. holdGrants is switched off first, so such a request goes straight to
    // the server.
    for (auto& answer : std::exchange(held, {})) answer();
    EXPECT_EQ(gm->Model->Gem, 80);
    EXPECT_TRUE(store->PendingPurchases().empty());
    // The order is finished by now, so a further resume finds nothing to grant.
    IAPManager::Instance()->ResumePendingPurchases();
    EXPECT_EQ(gm->Model->Gem, 80) << "granted exactly once";
}

// A pack popup decides by the pack and the elapsed seconds whether it is an offer or a plain sale.
// The cases cover an offer partly run, one just started, a full-price pack, and an offer at and
// just past its end.
TEST_F(ShopPopupTest, PackOffersCountDownAndThenSellTheFullPricePack) {
    for (const char* name : {"NoAdsPackPopup", "PremiumPackPopup"})
        manager->database.database.push_back({name, std::string("Prefab/UI/") + name, nullptr});
    auto* offers = Game::Shop::OfferController::Instance();
    offers->Load();
    offers->Initialize();
    // The window is in hours while elapsed is in seconds; 8 hours less 3:20:00 gives the 04:40:00
    // of the first case.
    ASSERT_EQ(offers->GetCurrentOfferDuration(), 8);
    struct Case {
        const char* popup;
        Game::Shop::ShopItemId pack;
        int64_t elapsed;
        // Says whether discount, timer and old price are shown. The timer and oldPrice texts are
        // null when it is false and must not be read then.
        bool sale;
        const char* timer;     // the countdown as first shown
        const char* oldPrice;  // the struck-through full price
        const char* price;
    };
    using Id = Game::Shop::ShopItemId;
    const std::vector<Case> cases = {
        {"PremiumPackPopup", Id::PremiumPack10, 3 * 3600 + 20 * 60, true, "04:40:00", "$9.99", "$8.99"},
        {"NoAdsPackPopup", Id::NoAdsPack30, 0, true, "08:00:00", "$2.99", "$2.99"},
        {"NoAdsPackPopup", Id::NoAdsPack, 0, false, nullptr, nullptr, "$2.99"},
        {"PremiumPackPopup", Id::PremiumPack20, 8 * 3600 + 1, false, nullptr, nullptr, "$9.99"},
        // The window's last second still starts the sale, whose countdown is already at 0: the same
        // showing switches at once to the full-price pack.
        {"PremiumPackPopup", Id::PremiumPack20, 8 * 3600, false, nullptr, nullptr, "$9.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " " + std::to_string(static_cast<int>(c.pack)) + " after " +
                     std::to_string(c.elapsed));
        auto param = std::make_shared<Game::Shop::OfferController::PackPopupParam>();
        param->PackId = c.pack;
        param->SecondElapse = c.elapsed;
        // Passed in every case, so the cases without a sale also show that the popup hides a
        // discount it was given.
        param->DiscountPercent = "10";
        ASSERT_TRUE(UIManager::ShowPopup(c.popup, param));
        // A single frame, so that the countdown is read before its first tick.
        Frames(1);
        EXPECT_EQ(Child(c.popup, "Container/Discount")->activeSelf(), c.sale);
        EXPECT_EQ(Child(c.popup, "Container/Timer")->activeSelf(), c.sale);
        EXPECT_EQ(Child(c.popup, "Container/OldPrice")->activeSelf(), c.sale);
        if (c.sale) {
            EXPECT_EQ(Label(c.popup, "Container/Timer/Text"), c.timer);
            EXPECT_EQ(Label(c.popup, "Container/OldPrice"), c.oldPrice);
            EXPECT_EQ(Label(c.popup, "Container/Discount/Text"), "-10%");
        }
        // Checked in every case: the no-ads offer costs the same as the full pack, while the
        // premium offer goes from $9.99 down to $8.99.
        EXPECT_EQ(Label(c.popup, "Container/BtnBuy/Price"), c.price);
        if (c.sale) {
            // One second on, the countdown has moved.
            Seconds(1.05);
            // Asks for a changed text and not an exact one, since the frame in which the tick
            // falls is not fixed.
            EXPECT_NE(Label(c.popup, "Container/Timer/Text"), c.timer);
        }
        UIManager::HidePopup(c.popup);
        Seconds(0.5);
    }
}

// The premium pack includes no-ads, so one purchase must close the way to both packs, the open
// popup as well as the one opened afterwards.
TEST_F(ShopPopupTest, APremiumPackBoughtThroughItsPopupEndsBothOffers) {
    for (const char* name : {"NoAdsPackPopup", "PremiumPackPopup"})
        manager->database.database.push_back({name, std::string("Prefab/UI/") + name, nullptr});
    Game::Shop::OfferController::Instance()->Load();
    Game::Shop::OfferController::Instance()->Initialize();
    auto param = std::make_shared<Game::Shop::OfferController::PackPopupParam>();
    param->PackId = Game::Shop::ShopItemId::PremiumPack10;
    int closed = 0;
    // Counts the calls, so that a popup closed by the grant reports it exactly once.
    param->OnClosedCallback = [&closed] { ++closed; };
    ASSERT_TRUE(UIManager::ShowPopup("PremiumPackPopup", param));
    Seconds(0.5);
    Tap("PremiumPackPopup", "Container/BtnBuy");
    ASSERT_TRUE(SheetShows());
    EXPECT_EQ(Label("PurchaseSheet", "Container/Price"), "$8.99") << "the offer's price, not the full one";
    Tap("PurchaseSheet", "Container/BtnBuy");
    EXPECT_TRUE(shop->HasPurchasedPremiumPack());
    EXPECT_TRUE(shop->HasPurchasedRemoveAdsPack());
    EXPECT_EQ(Popup("PremiumPackPopup")->VisibilityState(), VisibilityState::Hidden) << "the grant closes it";
    EXPECT_EQ(closed, 1);

    // Bought elsewhere: the no-ads popup refuses with an alert and orders nothing.
    calls.clear();
    // The list was cleared just above, as it still held the order of the premium purchase, which
    // would spoil the check for no orders.
    auto noAds = std::make_shared<Game::Shop::OfferController::PackPopupParam>();
    noAds->PackId = Game::Shop::ShopItemId::NoAdsPack;
    ASSERT_TRUE(UIManager::ShowPopup("NoAdsPackPopup", noAds));
    Seconds(0.5);
    // The popup still opens for an owned pack; the refusal comes at the tap, before the store is
    // asked.
    Tap("NoAdsPackPopup", "Container/BtnBuy");
    EXPECT_FALSE(SheetShows());
    EXPECT_EQ(Orders(), 0);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back(), Dask::Localization::TextLocalizer::GetString(
                                 "txtAlreadyPurchased", Dask::Localization::LocalizationCategory::NONE));
}

}  // namespace
