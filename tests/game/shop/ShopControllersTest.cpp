// The shop's controllers on the shipped shop and fund tables, with a level registry and a clock of
// the test's own: the grant path and its entitlements, grants kept for retry, the cash packs, the
// daily deals across a UTC midnight, the offer loop across its windows and the fund's claims.
#include <gtest/gtest.h>

#include <limits>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/progression/PrestigeManager.h"
#include "game/services/AdsManager.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/OfferController.h"
#include "game/shop/ShopIAPController.h"
#include "game/shop/ShopTimeText.h"
#include "game/shop/UIDailyDealsItem.h"
#include "game/shop/UIFundSale.h"
#include "kit/core/seams/Seam.h"
#include "kit/utils/DateUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/hud/GameScreenSupport.h"
#include "tests/game/services/ScriptedAdAdapter.h"

namespace {

using Game::Shop::IAPProduct;
using Game::Shop::MoorvaleFundController;
using Game::Shop::OfferController;
using Game::Shop::ShopIAPController;
using Orl::Config::FundPackLevel;
using Orl::Config::FundPackType;

// The test clock counts whole seconds, so a day is 86400 of them and dividing a time by kDay gives
// its UTC day number.
constexpr int64_t kDay = 86400;
// Noon of a UTC day.
constexpr int64_t kNoon = 20000 * kDay + 12 * 3600;

// Reads the time through a pointer to the fixture's clock field, so a test moves time for every
// reader of DateUtils::Clock by adding to that field, with nothing to install again. The pointer
// is not owned and must stay valid while the seam holds this object.
class TestClock final : public Dask::Utils::IUtcClock {
public:
    explicit TestClock(int64_t* seconds) : _seconds(seconds) {}
    // The multiplication is in 64 bits: noon is 1728043200 seconds, and its 1728043200000
    // milliseconds would not fit an int.
    int64_t UtcMilliseconds() const override { return *_seconds * 1000; }
    std::string_view ImplementationName() const override { return "TestClock"; }

private:
    int64_t* _seconds;
};

// Every test starts at noon in world 2 with no gems and with new controllers. The level, the clock
// and the in-level flag are plain fields that the installed seams read at each call, so a test
// changes the game's surroundings by assigning to them.
class ShopControllersTest : public GameScreenTest::ShippedLevelFixture {
protected:
    // The order matters. The tables are loaded and the clock set before any controller exists, and
    // the saved model is written before NewLevel so that the new game manager starts from it. The
    // shop is loaded last, once level, clock and tables are all in place.
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        Orl::Config::ConfigManager::Init();
        Dask::Utils::DateUtils::Clock.Set(std::make_shared<TestClock>(&clock));
        // World 2: the daily deals and the offers are open from the start there.
        Platform::PlayerPrefs::SetString("model", R"({"Cash":1000,"Gem":0,"Hotel":2})");
        NewLevel();
        // The controllers are reached through static state, so what an earlier test left is
        // dropped before new components are created.
        ShopIAPController::ResetForTests();
        OfferController::ResetForTests();
        MoorvaleFundController::ResetForTests();
        Game::Progression::PrestigeManager::ResetForTests();
        shop = Platform::GameObject::Create("Shop")->AddComponent<ShopIAPController>();
        fund = Platform::GameObject::Create("Fund")->AddComponent<MoorvaleFundController>();
        Platform::GameObject::Create("Prestige")->AddComponent<Game::Progression::PrestigeManager>();
        // The offers are fetched but not loaded here. Each offer test calls Load itself, which
        // lets one of them write a saved offer first.
        offers = OfferController::Instance();
        shop->Load();
    }
    // The level goes first. The registry's lambda still captures this fixture, but from here on it
    // hands out null until ResetAll removes it.
    void TearDown() override {
        gm.reset();
        ShopIAPController::ResetForTests();
        OfferController::ResetForTests();
        MoorvaleFundController::ResetForTests();
        Game::Progression::PrestigeManager::ResetForTests();
        Dask::Core::Seams::ResetAll();
        Orl::Config::ConfigManager::Clear();
        ShippedLevelFixture::TearDown();
    }
    // Replaces the game manager with one built from the model saved at this moment, so a test that
    // wants other values writes "model" before calling it. The lambda looks up gm and inLevel at
    // each call, so it follows later changes of both.
    void NewLevel() {
        gm = std::make_shared<Game::GameManager>(config);
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return inLevel ? gm.get() : nullptr; }));
    }
    // Enters at the point where the store reports a finished purchase, with just the id filled in.
    // No sheet, order or server takes part, and the result is the controller's own answer.
    bool Buy(const std::string& productId) {
        IAPProduct product;
        product.Id = productId;
        return shop->OnIAPProductPurchasedSuccessful(product);
    }
    // Reads the manager directly and not through the registry, so it works while inLevel is false
    // too.
    int Gems() const { return gm->Model->Gem; }

    int64_t clock = kNoon;
    // When false the registry answers that there is no level, although gm stays alive and keeps
    // its balances.
    bool inLevel = true;
    ShopIAPController* shop = nullptr;
    MoorvaleFundController* fund = nullptr;
    OfferController* offers = nullptr;
};

// ---- grants and entitlements ----------------------------------------------------------------

TEST_F(ShopControllersTest, EachPackGrantsItsContentsAndItsEntitlements) {
    // The last two packs give the same 300 gems and differ in the skip-rewarded right alone. A
    // premium pack brings no-ads with it, while the no-ads pack does not bring premium.
    struct Case {
        const char* product;
        int gems;
        bool noAds, premium, skipRewarded;
    } cases[] = {
        {"com.moorvale.gempack1", 80, false, false, false},
        {"com.moorvale.noads", 50, true, false, false},
        {"com.moorvale.premium", 300, true, true, false},
        {"com.moorvale.premiumalt10", 300, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        // A new store for each pack: entitlements and the purchase count are saved, and those of
        // the previous pack would otherwise be loaded and break the checks for false and for a
        // count of 1.
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Platform::PlayerPrefs::SetString("model", R"({"Gem":0,"Hotel":2})");
        NewLevel();
        // The previous controller is dropped before the next is created, so the new one starts
        // from the empty store and not from the last pack's state in memory.
        ShopIAPController::ResetForTests();
        shop = Platform::GameObject::Create(c.product)->AddComponent<ShopIAPController>();
        shop->Load();
        ASSERT_TRUE(Buy(c.product));
        EXPECT_EQ(Gems(), c.gems);
        EXPECT_EQ(shop->HasPurchasedRemoveAdsPack(), c.noAds);
        EXPECT_EQ(shop->HasPurchasedPremiumPack(), c.premium);
        EXPECT_EQ(shop->HasPurchasedSkippedRewarded(), c.skipRewarded);
        EXPECT_EQ(shop->PurchaseCount(), 1);
        EXPECT_FALSE(shop->IsFirstPurchased());
        if (c.premium) {
            EXPECT_EQ(gm->Model->LoadMountObtained(), "10000");
        }
    }
}

// An unlisted id, an empty id and a null product are all refused with false. A refused product
// must not use up the first-purchase state either, which ends with the first pack that is granted.
TEST_F(ShopControllersTest, AnUnknownProductGrantsAndCountsNothing) {
    EXPECT_FALSE(Buy("com.example.unknown"));
    EXPECT_FALSE(Buy(""));
    EXPECT_FALSE(shop->OnIAPProductPurchasedSuccessful(nullptr));
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(shop->PurchaseCount(), 0);
    EXPECT_TRUE(shop->IsFirstPurchased());
}

// The world comes from the pack and not from the level being played: the level is world 2
// throughout, yet the fund1 bundle sets the tickets of world 1. A bundle sets both tracks, a
// silver pack leaves gold alone.
TEST_F(ShopControllersTest, TicketPacksSetOnlyTheirWorldsTracks) {
    ASSERT_TRUE(Buy("com.moorvale.fund2silver"));
    EXPECT_TRUE(gm->Model->LoadSilverTicket(2));
    EXPECT_FALSE(gm->Model->LoadGoldTicket(2));
    EXPECT_FALSE(gm->Model->LoadSilverTicket(1));
    EXPECT_TRUE(shop->HasPurchasedRemoveAdsPack()) << "a silver ticket includes no-ads";
    ASSERT_TRUE(Buy("com.moorvale.fund1bundle"));
    EXPECT_TRUE(gm->Model->LoadSilverTicket(1));
    EXPECT_TRUE(gm->Model->LoadGoldTicket(1));
}

TEST_F(ShopControllersTest, ItemsThatCannotBeAddedAreKeptAcrossARestartAndAddedOnce) {
    inLevel = false;  // bought between levels: nothing to add the gems to yet
    // The purchase counts as accepted even with no level to receive it. The pack's two items, 300
    // gems and 10 clovers, go to the waiting list instead.
    ASSERT_TRUE(Buy("com.moorvale.premium"));
    ASSERT_EQ(shop->PendingGrantItems().size(), 2u) << "both items wait, not only the first";
    EXPECT_TRUE(shop->HasPurchasedPremiumPack()) << "the entitlement does not wait for the items";

    // A restart: a new controller reads what is waiting.
    ShopIAPController::ResetForTests();
    // The key-value store is left as it is, in contrast to the pack test above, since the saved
    // list is the one thing that carries the items over to the new controller.
    shop = Platform::GameObject::Create("Shop2")->AddComponent<ShopIAPController>();
    shop->Load();
    ASSERT_EQ(shop->PendingGrantItems().size(), 2u);
    inLevel = true;
    EXPECT_TRUE(shop->RetryPendingGrants());
    EXPECT_EQ(Gems(), 300);
    EXPECT_EQ(gm->Model->Clover, 10);
    // With nothing left waiting the retry still answers true, so true means that no item is
    // outstanding and not that something was added.
    EXPECT_TRUE(shop->RetryPendingGrants());
    EXPECT_EQ(Gems(), 300) << "a retry adds each item once";
}

// ---- cash deal ------------------------------------------------------------------------------

TEST_F(ShopControllersTest, CashPacksFollowTheDealInSixtyFourBits) {
    // With no deal saved the packs give these amounts. The last check of this test shows pack 18
    // to be 40 times the deal, so 1200 corresponds to a deal of 30.
    EXPECT_EQ(shop->GetCashAmount(16), 60);
    EXPECT_EQ(shop->GetCashAmount(17), 300);
    EXPECT_EQ(shop->GetCashAmount(18), 1200);
    // An id that is not a cash pack gives -1, which a caller must tell apart from an amount.
    EXPECT_EQ(shop->GetCashAmount(22), -1);
    Platform::PlayerPrefs::SetString("AnalyticsCountService.cashShopValue",
                                     std::to_string(std::numeric_limits<int>::max()));
    // The saved deal is read again by Load; writing the key alone is not relied on.
    shop->Load();
    // The expected value is widened before the multiplication. 2147483647 * 40 is 85899345880,
    // which an int cannot hold.
    EXPECT_EQ(shop->GetCashAmount(18), int64_t{std::numeric_limits<int>::max()} * 40);
}

// The limit is strict: exactly 10800 seconds after the refresh is still too early, and 10801 is
// the first second that passes.
TEST_F(ShopControllersTest, TheDealMayBeRefreshedOnlyAfterThreeHours) {
    shop->RefreshDeal();
    clock += 10800;
    EXPECT_FALSE(shop->CheckDealRefreshable());
    clock += 1;
    EXPECT_TRUE(shop->CheckDealRefreshable());
}

// ---- daily deals ----------------------------------------------------------------------------

TEST_F(ShopControllersTest, DailyDealsResetAcrossAUtcMidnight) {
    // The first refresh of a UTC day answers true and a second one on the same day false, so the
    // result tells the caller whether the counters were started anew.
    ASSERT_TRUE(shop->RefreshDailyShopOffer());
    EXPECT_FALSE(shop->RefreshDailyShopOffer()) << "once a day";
    // The counters are kept per deal id, so the take of deal 2 must not show in the count of deal
    // 3.
    shop->IncrementDailyShopOfferWatchCount(3);
    shop->IncrementDailyShopOfferWatchCount(3);
    shop->IncrementDailyShopOfferWatchCount(2);
    EXPECT_EQ(shop->GetDailyShopOfferWatchCount(3), 2);
    EXPECT_TRUE(shop->UserGetDailyShopOfferOnce());
    EXPECT_FALSE(shop->CheckRefreshDailyShopOffer());

    // Whole days are cut off by the integer division: noon of day 20000 gives 20001 * 86400 - 1,
    // the last second of that same day.
    clock = (clock / kDay + 1) * kDay - 1;  // 23:59:59
    EXPECT_EQ(shop->GetDailyShopOfferWatchCount(3), 2);
    clock += 1;  // 00:00:00 of the next day
    // Before the day's first refresh yesterday's counters read as zero: no deal was taken today.
    EXPECT_TRUE(shop->CheckRefreshDailyShopOffer());
    EXPECT_EQ(shop->GetDailyShopOfferWatchCount(3), 0);
    EXPECT_FALSE(shop->UserGetDailyShopOfferOnce());
    ASSERT_TRUE(shop->RefreshDailyShopOffer());
    // The default of -1 tells a stored zero from a missing key, so this checks that the refresh
    // really writes the counters back to 0.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("DailyOfferItem_3", -1), 0);
    shop->IncrementDailyShopOfferWatchCount(3);
    EXPECT_EQ(shop->GetDailyShopOfferWatchCount(3), 1) << "counted from zero, not from yesterday's 2";
}

// The list order is the display order and does not follow the ids: entry 0 is deal 3 and entry 2
// is deal 1. Rewards are text because some are whole numbers and others, like 1.15, are fractions.
// Text without any entries parses to an empty list.
TEST_F(ShopControllersTest, TheDefaultDealListIsCloverGemsCash) {
    const auto deals = ShopIAPController::DailyDeals();
    ASSERT_EQ(deals.size(), 3u);
    EXPECT_EQ(deals[0].Id, 3);
    EXPECT_EQ(deals[0].Reward, "3");
    EXPECT_EQ(deals[2].Id, 1);
    EXPECT_EQ(deals[2].Reward, "1.15");
    EXPECT_TRUE(Game::Shop::Daily_Offer_Item::ParseList("{}").empty());
}

TEST_F(ShopControllersTest, TheDaysFirstCloverNeedsNoAdAndUnknownDealsGiveNothing) {
    ASSERT_TRUE(shop->RefreshDailyShopOffer());
    auto* clover = Platform::GameObject::Create("Clover")->AddComponent<Game::Shop::UIDailyDealsItem>();
    // Setup takes a position in the list and not a deal id, so 0 selects the entry whose id is 3.
    clover->Setup(0);
    ASSERT_EQ(clover->ConfigItem().Id, 3);
    EXPECT_FALSE(clover->IsAdMarkerShown());
    // No ad network at all: the free take still goes through.
    clover->OnButtonClick();
    EXPECT_EQ(gm->Model->Clover, 3);
    EXPECT_TRUE(clover->IsAdMarkerShown()) << "the second take is for an ad";
    clover->OnButtonClick();
    EXPECT_EQ(gm->Model->Clover, 3) << "no ad ready: nothing";

    // The ads manager is created only now, so the two clicks above ran with none at all.
    Game::Services::AdsManager::ResetForTests();
    auto* ads = Platform::GameObject::Create("Ads")->AddComponent<Game::Services::AdsManager>();
    TestDoubles::ScriptedAdAdapter adAdapter;
    // The scripted player reports the reward at once, so the click below returns with the ad
    // already watched. The second take adds another 3 clovers, 6 in all, and uses up the day's
    // limit of two.
    adAdapter.Into(ads).player = [](Game::Services::AdsType, std::function<void()> rewarded) { rewarded(); };
    clover->OnButtonClick();
    EXPECT_EQ(gm->Model->Clover, 6);
    EXPECT_TRUE(clover->IsItemDisabled());
    clover->OnButtonClick();
    EXPECT_EQ(gm->Model->Clover, 6) << "twice a day";

    auto* unknown = Platform::GameObject::Create("Unknown")->AddComponent<Game::Shop::UIDailyDealsItem>();
    // The list has three entries, so position 7 is out of range. The item must stay harmless when
    // clicked.
    unknown->Setup(7);  // no such entry
    unknown->OnButtonClick();
    EXPECT_EQ(gm->Model->Clover, 6);
    EXPECT_EQ(gm->Model->Gem, 0);
    EXPECT_EQ(Game::Shop::UIDailyDealsItem::GetAdsTypeFromType(9), Game::Services::AdsType::Unknown);
    // The adapter is a local of this test, so the manager wired to it is reset before the adapter
    // goes out of scope.
    Game::Services::AdsManager::ResetForTests();
}

// ---- offer loop -----------------------------------------------------------------------------

TEST_F(ShopControllersTest, TheOfferLoopMovesOnAtTheEndOfEachWindowAndWraps) {
    // Load reads the saved offer and Initialize then builds the loop and picks the current entry;
    // with nothing saved the first window starts at the present moment.
    offers->Load();
    offers->Initialize();
    EXPECT_EQ(offers->GetCurrentOfferId(), 28);
    EXPECT_EQ(offers->GetCurrentOfferShowMoment(), kNoon);
    const int ids[] = {32, 29, 33, 30, 34, 31, 28};
    for (int id : ids) {
        // Stops one second short of the 8-hour window, where SetNextOffer must change nothing; the
        // further second ends it. Each pass adds 28800 seconds in all, so the next window starts
        // exactly at the change.
        clock += 8 * 3600 - 1;
        offers->SetNextOffer();
        EXPECT_NE(offers->GetCurrentOfferId(), id) << "an offer stays for its whole window";
        clock += 1;
        offers->SetNextOffer();
        EXPECT_EQ(offers->GetCurrentOfferId(), id);
    }
    EXPECT_EQ(offers->GetCurrentOfferIndex(), 0) << "after the last entry the loop wraps";
}

TEST_F(ShopControllersTest, OwnedPacksLeaveTheLoop) {
    offers->Load();
    offers->Initialize();
    ASSERT_TRUE(Buy("com.moorvale.noads"));
    // Initialize is run again after each purchase to filter the loop by what is now owned.
    offers->Initialize();
    for (const auto& offer : offers->OfferLoop())
        EXPECT_TRUE(offer.Id == 32 || offer.Id == 33 || offer.Id == 34);
    ASSERT_TRUE(Buy("com.moorvale.premium"));
    offers->Initialize();
    EXPECT_TRUE(offers->IsOfferLoopEmpty());
    // The saved form is the start in seconds, an underscore and the index. An empty loop has index
    // -1, so here the text is 1728043200_-1.
    EXPECT_EQ(offers->CurrentOfferText(), std::to_string(clock) + "_-1");
}

TEST_F(ShopControllersTest, AShrunkLoopKeepsTheRememberedEntryOrStartsAgain) {
    // The saved window began 100 seconds ago and has most of its 8 hours left, so a change of
    // entry in this test cannot come from time running out.
    Platform::PlayerPrefs::SetString("CurrentOffer", std::to_string(kNoon - 100) + "_6");
    offers->Load();
    // Seven entries, no-ads owned: the premium three stay, and index 6 (no-ads 50) was dropped.
    shop->PurchasedRemovedAdsPack();
    offers->Initialize();
    ASSERT_EQ(offers->OfferLoop().size(), 3u);
    EXPECT_EQ(offers->GetCurrentOfferIndex(), 0) << "the dropped entry gives -1, over at once, then 0";
}

// ---- growth fund ----------------------------------------------------------------------------

TEST_F(ShopControllersTest, FundRowsAreClaimedOnEachTrackOnlyWhenOwnedReachedAndNew) {
    fund->UnlockFund(nullptr);
    ASSERT_TRUE(fund->IsUnlocked()) << "worlds other than 1 have the fund from the start";
    const auto copper = MoorvaleFundController::GetConfigByType(FundPackType::Copper, 0);
    const auto silver = MoorvaleFundController::GetConfigByType(FundPackType::Silver, 0);
    const auto gold = MoorvaleFundController::GetConfigByType(FundPackType::Gold, 0);
    // The sizes are asserted first because the rows are then read by index.
    ASSERT_GE(copper.size(), 2u);
    ASSERT_GE(silver.size(), 1u);
    ASSERT_GE(gold.size(), 1u);
    // The balance is read beforehand so that the check is on what the row adds, whatever the level
    // started with.
    const int cash = gm->Model->MoorvaleCash();

    EXPECT_TRUE(fund->ClaimReward(FundPackType::Copper, *copper[0])) << "copper is free";
    EXPECT_EQ(gm->Model->MoorvaleCash(), cash + copper[0]->Coin);
    EXPECT_FALSE(fund->ClaimReward(FundPackType::Copper, *copper[0])) << "a row is claimed once";
    EXPECT_FALSE(fund->ClaimReward(FundPackType::Copper, *copper[1])) << "level 2 is not reached";
    EXPECT_FALSE(fund->ClaimReward(FundPackType::Silver, *silver[0])) << "silver needs its ticket";
    EXPECT_FALSE(fund->ClaimReward(FundPackType::Gold, *silver[0])) << "a row of another track";

    ASSERT_TRUE(Buy("com.moorvale.fund2bundle"));
    // Read after the bundle is bought, so that gems from the purchase itself cannot be mistaken
    // for those of the two rows.
    const int gems = Gems();
    EXPECT_TRUE(fund->ClaimReward(FundPackType::Silver, *silver[0]));
    EXPECT_TRUE(fund->ClaimReward(FundPackType::Gold, *gold[0]));
    EXPECT_EQ(Gems(), gems + silver[0]->Gem + gold[0]->Gem);
    EXPECT_FALSE(fund->ClaimReward(FundPackType::Gold, *gold[0]));
    // Despite the name, false is the answer once no reached row is left to claim.
    EXPECT_FALSE(fund->CheckAllRewardClaimed()) << "every reached row is claimed";

    // The claims are saved, once each, and read back by the next level's fund.
    fund->UpdateRewardClaimData(FundPackType::Copper, *copper[0]);
    // Init reads the saved claims again. The extra update of an already claimed copper row must
    // leave a single 1 in the list, the level of that row.
    fund->Init();
    EXPECT_EQ(fund->ClaimList(FundPackType::Copper), std::vector<int>{1});
    EXPECT_EQ(fund->ClaimList(FundPackType::Silver), std::vector<int>{1});
    EXPECT_EQ(fund->ClaimList(FundPackType::Gold), std::vector<int>{1});
}

// The purchase of an area, announced by the game manager, starts the sale in an unlocked fund. It
// holds for 14400 seconds with the end excluded: second 14399 is still on sale, second 14400 is
// not.
TEST_F(ShopControllersTest, AFundSaleRunsForFourHours) {
    fund->UnlockFund(nullptr);
    Game::Level::AreaController area;
    area.Number = 1;
    gm->FireAreaPurchased(&area);
    EXPECT_TRUE(fund->IsHavingSale());
    EXPECT_EQ(fund->FundSaleStartTime(), kNoon);
    clock += 14399;
    EXPECT_TRUE(fund->IsHavingSale());
    clock += 1;
    EXPECT_FALSE(fund->IsHavingSale());
}

TEST_F(ShopControllersTest, TheSaleBadgeCountsFromTheStoredStartAtEachRestart) {
    auto* badge = Platform::GameObject::Create("FundSale")->AddComponent<Game::Shop::UIFundSale>();
    // SetTimer works without a sale as well and leaves zero or less, so callers test for a
    // positive remainder.
    badge->SetTimer();
    EXPECT_LE(badge->RemainSeconds(), 0) << "no sale: nothing to count";

    fund->UnlockFund(nullptr);
    Game::Level::AreaController area;
    area.Number = 1;
    gm->FireAreaPurchased(&area);
    clock += 10;
    badge->SetTimer();
    // 14400 - 10 leaves 14390, and starting the timer takes off one second more. 14389 seconds are
    // 3 hours, 59 minutes and 49 seconds, and the text drops the seconds.
    EXPECT_EQ(badge->RemainSeconds(), 14389) << "counted from the sale's start, shown as 03h59m";
    EXPECT_EQ(Game::Shop::ShopTimeText::SaleHoursMinutes(badge->RemainSeconds()), "03h59m");

    // The first sale ends; a later level's area purchase starts another, counted afresh.
    clock += 14400;
    badge->SetTimer();
    EXPECT_LE(badge->RemainSeconds(), 0);
    // Init stands for the fund of a later level; the area purchase after it may then start a new
    // sale.
    fund->Init();
    gm->FireAreaPurchased(&area);
    badge->SetTimer();
    // Ten seconds into nothing this time: the new sale begins now, so just the timer's first
    // second is gone from 14400.
    EXPECT_EQ(badge->RemainSeconds(), 14399);
}

}  // namespace
