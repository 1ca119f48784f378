// Settling an area's price other than by cash in steps: supplies carried to its spot (what is left
// kept across a restart), rewarded ads that each take one share (only a completed ad counts), and
// the gem button that settles everything at once; and, through the shipped area template, the two
// buttons and the panel that asks for supplies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/areas/AreaPurchasedState.h"
#include "game/level/places/areas/AreaReadyToPurchaseState.h"
#include "game/level/places/entities/ItemAreaInventoryController.h"
#include "game/services/AdsManager.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Template.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/SavedStoreAdsFixture.h"
#include "tests/kit/ui/UITestSupport.h"

using namespace Game::Level;
using Game::Config::InventoryType;
using Game::Services::AdsType;

namespace {

// Plays out the ways to settle an area's price: cash ticks, delivered supplies, rewarded ads and
// gems. Each test writes a wallet to the store if it needs one, starts a level with area 1 bought
// and area 2 for sale, acts on area 2's ready state, then compares the price left, the units owed
// and the saved record. A restart tears the level down and builds it again over the same store, so
// only saved values carry over. Ads, time and the player's position are fakes that the tests
// control. The last tests go through the shipped view instead of calling the state directly.
struct Supply {
    InventoryType kind;
    int count;
};

// The target level of 2 matches the level that Start saves, so an area made here is for sale at
// once unless a test raises it.
Game::Config::AreaConfig AreaCfg(int number, int price, std::vector<Supply> supplies, int ads,
                                 float increment) {
    Game::Config::AreaConfig c;
    c.Number = number;
    c.TargetLvl = 2;
    c.PricePurchase = price;
    c.RequiredAds = ads;
    c.Increment = increment;
    for (auto s : supplies) c.ListInventoryAmount.push_back({s.kind, s.count});
    return c;
}

// Only the position matters to these tests, where it decides whether the player still stands on
// the spot. The buff methods are there to satisfy the interface.
class StandInPlayer : public IPlayerBuffs {
public:
    Platform::Vector3 position{};
    Platform::Vector3 GetPlayerPosition() const override { return position; }
    int GetRemainBuffTime() const override { return 0; }
    void SetRemainBuffTime(int) override {}
    int GetRemainBuffCarryTime() const override { return 0; }
    void GetBuffedSpeedUnicornOnly() override {}
};

class AreaUnlockTest : public LevelTest::SavedStoreAdsFixture {
protected:
    // An empty wallet by default. A test that needs money overwrites the "model" entry before
    // calling Start, since the game manager built there works from the stored model.
    AreaUnlockTest() : SavedStoreAdsFixture("{\"Cash\":0,\"Gem\":0,\"Hotel\":1}") {}
    void SetUp() override {
        SavedStoreAdsFixture::SetUp();
        // The shop popup needs a template to open; ShopOpened later looks for its show event.
        Add("Shop", UITest::PopupTemplate("Shop"));
        // With a radius of 1, a player 3 units away is clearly off the spot.
        config.BuyUpdateRadius = 1;
    }
    void TearDown() override {
        Stop();
        SavedStoreAdsFixture::TearDown();
    }
    // A level on the saved store with area 1 bought and the given area 2, ready to buy.
    AreaController& Start(const Game::Config::AreaConfig& cfg, AreaView* view = nullptr) {
        // The order matters: the game manager and the context must exist before the controllers,
        // which take the context by reference. Both areas must be in the manager's list before
        // either one is initialized.
        gm = std::make_unique<Game::GameManager>(config);
        gm->Model->SaveLvl(2);
        gm->Player.SetBuffs(&player);
        // The lambda looks up the manager on each call instead of keeping a pointer, so it follows
        // gm when that is replaced.
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
        context = std::make_unique<Injection::Context>();
        context->Install(gm.get(), &timer, &config);
        context->InstallByType<Injection::Context>(context.get());
        Game::Config::AreaConfig first;
        first.Number = 1;
        area1 = std::make_unique<AreaController>(nullptr, first, 1, *context);
        area = std::make_unique<AreaController>(view, cfg, 1, *context);
        gm->Areas = {area1.get(), area.get()};
        gm->InvalidateCaches();
        area1->Initialize();
        area->Initialize();
        return *area;
    }
    // Areas are disposed while the manager and context they use are alive. The seams are reset
    // before gm is freed, as the level seam hands out that pointer. The drain comes last, to run
    // work the teardown left queued. The null checks let TearDown call this again after a test has
    // already stopped the level.
    void Stop() {
        if (area) area->Dispose();
        if (area1) area1->Dispose();
        area.reset();
        area1.reset();
        if (gm) gm->Areas.clear();
        context.reset();
        Dask::Core::Seams::ResetAll();
        gm.reset();
        Platform::MainThread::Drain();
    }
    // Quits and starts again on the same store.
    AreaController& Restart(const Game::Config::AreaConfig& cfg, AreaView* view = nullptr) {
        // The model is saved while the manager still exists; Stop frees it.
        gm->Model->Save();
        Stop();
        return Start(cfg, view);
    }
    // Null when the area is in another state. Buying replaces the state object, so tests ask again
    // each time rather than hold on to the pointer.
    AreaReadyToPurchaseState* Ready() const {
        return dynamic_cast<AreaReadyToPurchaseState*>(area->CurrentState());
    }
    bool Bought() const { return dynamic_cast<AreaPurchasedState*>(area->CurrentState()) != nullptr; }
    // The price left and then the units left for each kind, joined by underscores; empty once the
    // area is bought.
    std::string Saved() const { return gm->Model->LoadPlacePurchaseProgress(area->Model.ID); }
    // Each list entry is one unit. Entries that are no longer available have been settled and
    // don't count.
    int Owed(InventoryType kind) const {
        int n = 0;
        for (auto& s : area->ListInventoryArea) n += s->InventoryType == kind && s->IsAvailable;
        return n;
    }
    void Deliver(InventoryType kind) {
        for (auto& s : area->ListInventoryArea)
            if (s->InventoryType == kind && s->IsAvailable) {
                s->FireItemFinished();
                // Leaves the loop at once: finishing an item may buy the area and change the list
                // being walked.
                return;
            }
        ADD_FAILURE() << "nothing of that kind is owed";
    }
    void PayAll() {
        // The cap ends the loop when the wallet runs dry before the price reaches 0.
        for (int i = 0; i < 200 && area->Model.PricePurchase > 0; ++i)
            area->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
    }
    // Ads that play to the end (rewarded) or close early.
    void AdsReward() {
        // The reward arrives inside the call that shows the ad, so a test can check the result on
        // the next line.
        adAdapter.player = [](AdsType type, std::function<void()> rewarded) {
            EXPECT_EQ(type, AdsType::Fill_Req);
            rewarded();
        };
    }
    bool ShopOpened() const { return std::find(events.begin(), events.end(), "show:Shop") != events.end(); }

    double now = 0;
    // Time moves only when a test raises now and calls Update.
    Game::Core::Timer timer{[this] { return now; }};
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    std::unique_ptr<Injection::Context> context;
    std::unique_ptr<AreaController> area1, area;
    StandInPlayer player;
};

TEST_F(AreaUnlockTest, AdStagesFollowTheShareFactor) {
    // Each stage is the ads left, then the units left for each kind. One ad takes the units left /
    // ads left * factor, rounded down. With 9 towels, 3 ads and factor 0.5, it takes 1, then 2,
    // then 3, which leaves 8, 6 and 3, so towels are still owed after the last ad. With 7 rolls, 2
    // ads and factor 1, the first takes 3 and the last takes the remaining 4.
    struct Case {
        int ads;
        float increment;
        std::vector<Supply> supplies;
        std::vector<std::string> stages;
    } cases[] = {
        {3, 1.0f, {{InventoryType::Towel, 9}}, {"3_9", "2_6", "1_3", "0_0"}},
        {3, 0.5f, {{InventoryType::Towel, 9}}, {"3_9", "2_8", "1_6", "0_3"}},
        {2, 1.0f, {{InventoryType::Towel, 4}, {InventoryType::ToiletPaper, 7}}, {"2_4_7", "1_2_4", "0_0_0"}},
        {0, 1.0f, {{InventoryType::Towel, 5}}, {"0_5"}},
        {2, 1.0f, {}, {"2", "1", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stages.front());
        Start(AreaCfg(2, 300, c.supplies, c.ads, c.increment));
        ASSERT_NE(Ready(), nullptr);
        EXPECT_EQ(Ready()->LstRequirementAds(), c.stages);
        Stop();
        // The next case uses the same area ID and would otherwise resume from this one's record.
        Platform::PlayerPrefs::DeleteKey("PurchaseProgressHotel1Area2");
    }
}

TEST_F(AreaUnlockTest, EachCompletedAdTakesOneShareAndTheLastOneBuysTheArea) {
    AdsReward();
    Start(AreaCfg(2, 300, {{InventoryType::Towel, 9}}, 3, 1.0f));
    ASSERT_NE(Ready(), nullptr);
    // The prices seen in these tests are 10 gems for three ads, 7 for two and 4 for one: 3 per ad
    // plus 1.
    EXPECT_EQ(Ready()->GemCost(), 10) << "three ads needed";
    // The cash share is 300 / 3.
    EXPECT_EQ(Ready()->CashRewardAds(), 100);
    EXPECT_EQ(Saved(), "300_9");

    struct Step {
        int price, towels, gemCost;
    } after[] = {{200, 6, 7}, {100, 3, 4}};
    for (const auto& s : after) {
        // The shares are worked out from what is left: 200 / 2 and 6 / 2 give the same 100 cash
        // and 3 towels as the first ad.
        Ready()->RemoveSomeRequirement();
        ASSERT_NE(Ready(), nullptr);
        EXPECT_EQ(area->Model.PricePurchase, s.price);
        EXPECT_EQ(Owed(InventoryType::Towel), s.towels);
        EXPECT_EQ(Ready()->GemCost(), s.gemCost);
        EXPECT_EQ(Saved(), std::to_string(s.price) + "_" + std::to_string(s.towels)) << "kept for a restart";
    }
    Ready()->RemoveSomeRequirement();
    EXPECT_TRUE(Bought());
    EXPECT_TRUE(gm->Model->LoadPlaceIsPurchased(area->Model.ID));
    // The ads lower the price itself, so the area is bought although the wallet was empty all
    // along.
    EXPECT_EQ(gm->Model->MoorvaleCash(), 0) << "the wallet paid nothing";
    EXPECT_TRUE(alerts.empty());
}

TEST_F(AreaUnlockTest, WithTheCashPaidTheAdsShareOnlyTheSupplies) {
    // Written before Start, so that the new game manager begins with 1000 cash.
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":1000,\"Gem\":0,\"Hotel\":1}");
    AdsReward();
    Start(AreaCfg(2, 300, {{InventoryType::Towel, 9}}, 3, 1.0f));
    PayAll();
    ASSERT_EQ(area->Model.PricePurchase, 0);
    ASSERT_NE(Ready(), nullptr);
    // Two ads remain, so the price is 2 * 3 + 1.
    EXPECT_EQ(Ready()->GemCost(), 7) << "one ad fewer once the cash is paid";
    Ready()->RemoveSomeRequirement();
    // 9 / 2 rounds down to 4, which leaves 5.
    EXPECT_EQ(Owed(InventoryType::Towel), 5) << "the ad removes 9 / 2 towels";
    Deliver(InventoryType::Towel);
    ASSERT_NE(Ready(), nullptr);
    EXPECT_EQ(Ready()->GemCost(), 4) << "4 towels left: one ad settles them";
    Ready()->RemoveSomeRequirement();
    EXPECT_TRUE(Bought());
}

TEST_F(AreaUnlockTest, AnAdWithoutItsRewardChangesNothingAndTheNextAdStillWorks) {
    struct Case {
        const char* name;
        std::function<void()> install;
        bool alert;
    };
    // Only a missing ad is worth an alert; closing one early is the player's own choice and stays
    // silent.
    const std::vector<Case> cases = {
        {"no ad ready", [this] { adAdapter.player = nullptr; }, true},
        {"closed before its reward",
         [this] { adAdapter.player = [this](AdsType, std::function<void()>) { adAdapter.Close(); }; }, false},
        {"still playing", [this] { adAdapter.player = [](AdsType, std::function<void()>) {}; }, false},
    };
    // One level serves all the cases, so an ad that ended without a reward would show up if it
    // blocked the one after it.
    Start(AreaCfg(2, 300, {{InventoryType::Towel, 9}}, 3, 1.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        c.install();
        Ready()->RemoveSomeRequirement();
        ASSERT_NE(Ready(), nullptr);
        EXPECT_EQ(area->Model.PricePurchase, 300);
        EXPECT_EQ(Owed(InventoryType::Towel), 9);
        EXPECT_EQ(Saved(), "300_9");
        EXPECT_EQ(alerts.size(), c.alert ? 1u : 0u);
    }
    // Not locked in: the next ad that plays to the end counts.
    AdsReward();
    // This follows the case whose ad never finished, so a pending ad must not block a new one
    // either.
    Ready()->RemoveSomeRequirement();
    EXPECT_EQ(area->Model.PricePurchase, 200);
    EXPECT_EQ(Owed(InventoryType::Towel), 6);
}

TEST_F(AreaUnlockTest, ARewardThatArrivesAfterTheAreaWasBoughtIsDropped) {
    std::function<void()> pending;
    // Keeps the reward callback instead of running it, as if the ad were still playing.
    adAdapter.player = [&](AdsType, std::function<void()> rewarded) { pending = std::move(rewarded); };
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":0,\"Gem\":20,\"Hotel\":1}");
    Start(AreaCfg(2, 300, {{InventoryType::Towel, 9}}, 3, 1.0f));
    Ready()->RemoveSomeRequirement();
    ASSERT_TRUE(pending);
    // The gems buy the area while the ad is pending: 20 - 10 leaves 10.
    Ready()->RemoveAllRequirement();
    ASSERT_TRUE(Bought());
    const int gems = gm->Model->Gem;
    Platform::MainThread::Drain();  // the old state is gone now
    // The callback belongs to a state that no longer exists, so it has to notice that and do
    // nothing: no second purchase, no gems spent and no new progress record.
    pending();
    EXPECT_TRUE(Bought());
    EXPECT_EQ(gm->Model->Gem, gems);
    EXPECT_EQ(Saved(), "");
}

TEST_F(AreaUnlockTest, GemsSettleEverythingOnceAndTooFewGemsOpenTheShop) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":50,\"Gem\":9,\"Hotel\":1}");
    Start(AreaCfg(2, 300, {{InventoryType::Towel, 9}}, 3, 1.0f));
    ASSERT_EQ(Ready()->GemCost(), 10);
    // One gem short: nothing is taken, and the player gets one alert and the shop.
    Ready()->RemoveAllRequirement();
    ASSERT_NE(Ready(), nullptr) << "9 gems are not enough";
    EXPECT_EQ(gm->Model->Gem, 9);
    EXPECT_EQ(area->Model.PricePurchase, 300);
    EXPECT_EQ(Owed(InventoryType::Towel), 9);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(ShopOpened());

    // 12 - 10 leaves 2, and the 50 cash is untouched because gems replace the whole price.
    gm->Model->Gem = 12;
    Ready()->RemoveAllRequirement();
    EXPECT_TRUE(Bought());
    EXPECT_EQ(gm->Model->Gem, 2);
    EXPECT_EQ(gm->Model->MoorvaleCash(), 50) << "the wallet is not charged";
    EXPECT_EQ(Saved(), "");
    int bought = 0;
    auto onBought = Platform::Delegate<void(AreaController*)>([&](AreaController*) { ++bought; });
    // Subscribed only after the purchase, so any event counted here would be a second one.
    gm->AREA_PURCHASED() += onBought;
    area->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
    EXPECT_EQ(bought, 0) << "bought once";
    EXPECT_EQ(gm->Model->Gem, 2);
    gm->AREA_PURCHASED() -= onBought;
}

TEST_F(AreaUnlockTest, APartialDeliveryOfTwoKindsIsKeptAcrossRestarts) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":500,\"Gem\":0,\"Hotel\":1}");
    // The record lists the kinds in this order, toilet paper first and towels second.
    const auto cfg = AreaCfg(2, 1500, {{InventoryType::ToiletPaper, 4}, {InventoryType::Towel, 6}}, 2, 1.0f);
    Start(cfg);
    EXPECT_EQ(Saved(), "1500_4_6");
    PayAll();  // the wallet runs dry at 1000 left
    EXPECT_EQ(area->Model.PricePurchase, 1000);
    Deliver(InventoryType::ToiletPaper);
    // Each delivery is saved at once: 4 - 1 rolls, with the towels unchanged.
    EXPECT_EQ(Saved(), "1000_3_6");

    Restart(cfg);
    EXPECT_EQ(area->Model.PricePurchase, 1000);
    EXPECT_EQ(Owed(InventoryType::ToiletPaper), 3);
    EXPECT_EQ(Owed(InventoryType::Towel), 6);
    for (int i = 0; i < 3; ++i) Deliver(InventoryType::ToiletPaper);
    // A finished kind keeps its place as 0. Without it, the 6 would be read as toilet paper after
    // a restart.
    EXPECT_EQ(Saved(), "1000_0_6");

    Restart(cfg);
    // Starting again must not change the record, even though no items are made for the finished
    // kind.
    EXPECT_EQ(Saved(), "1000_0_6");
    EXPECT_EQ(Owed(InventoryType::ToiletPaper), 0);
    EXPECT_EQ(Owed(InventoryType::Towel), 6);
    EXPECT_EQ(area->ListInventoryArea.size(), 6u) << "only the second kind is still asked for";
    for (auto& s : area->ListInventoryArea)
        EXPECT_NE(dynamic_cast<ItemAreaInventoryController*>(s.get()), nullptr);
    // The accessor returns a reference, so this sets the wallet directly.
    gm->Model->MoorvaleCash() = 5000;
    PayAll();
    for (int i = 0; i < 6; ++i) Deliver(InventoryType::Towel);
    EXPECT_TRUE(Bought());
}

// The shipped template of world 2's area 2, with its two buttons and the panel.
class AreaUnlockViewTest : public AreaUnlockTest {
protected:
    // Gives null if the template can't be loaded or has no AreaView; callers assert on the result
    // before using it.
    AreaView* View() {
        auto tmpl = Platform::Template::Load("Prefab/Moorvale2/Area2");
        EXPECT_TRUE(tmpl);
        if (!tmpl) return nullptr;
        auto* object = Platform::Object::Instantiate(*tmpl, nullptr);
        return object ? object->GetComponent<AreaView>() : nullptr;
    }
};

TEST_F(AreaUnlockViewTest, TheButtonsShowTheGemPriceAndSettleTheArea) {
    AreaView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GemText(), nullptr);
    ASSERT_NE(view->GetAllTxtAds(), nullptr);
    ASSERT_NE(view->GridItemAds(), nullptr);
    AdsReward();
    auto cfg = AreaCfg(2, 400, {{InventoryType::ToiletPaper, 4}}, 2, 1.0f);
    // Start saves level 2, so a target of 3 makes the area begin by waiting.
    cfg.TargetLvl = 3;
    Start(cfg, view);
    // The gem button is the parent of its price text.
    auto* gemButton = view->GemText()->transform()->parent()->gameObject();
    EXPECT_FALSE(gemButton->activeInHierarchy()) << "a waiting area shows its lock, not the buttons";
    gm->Model->SaveLvl(3);
    gm->FireLevelChanged(3);
    ASSERT_NE(Ready(), nullptr);
    EXPECT_TRUE(gemButton->activeInHierarchy());
    EXPECT_EQ(view->GemText()->text(), "7");
    EXPECT_TRUE(view->GridItemAds()->activeSelf()) << "two ads: the per-ad grid";
    EXPECT_FALSE(view->GetAllTxtAds()->activeSelf());
    // One of two ads: 400 / 2 leaves 200 to pay, and the gem price drops from 7 to 4.
    view->OnClickAds();
    EXPECT_EQ(area->Model.PricePurchase, 200);
    EXPECT_EQ(view->GemText()->text(), "4");
    EXPECT_TRUE(view->GetAllTxtAds()->activeSelf()) << "one ad left: it gets all";
    EXPECT_FALSE(view->GridItemAds()->activeSelf());

    // Exactly the price, so having just enough must be accepted and leaves 0.
    gm->Model->Gem = 4;
    view->OnClickGem();
    EXPECT_TRUE(Bought());
    EXPECT_EQ(gm->Model->Gem, 0);
    view->OnClickGem();  // nobody listens any more
    EXPECT_EQ(gm->Model->Gem, 0);
}

TEST_F(AreaUnlockViewTest, ThePanelAsksForSuppliesThePlayerLacksAndGoesWhenHeWalksAway) {
    AreaView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->UINotEnoughResources(), nullptr);
    EXPECT_FALSE(view->IsUINotEnoughShown());
    // With a price of 0, only the supplies are owed, so standing on the spot is about the
    // hand-over and not about cash.
    Start(AreaCfg(2, 0, {{InventoryType::ToiletPaper, 4}}, 2, 1.0f), view);
    // The player has to be on the spot, because the panel goes away once he is out of reach.
    player.position = area->ItemBuyUpdate()->GetPosition();
    auto stand = [&](int calls) {
        for (int i = 0; i < calls; ++i) area->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
    };

    // Carrying what the area needs: no panel, the hand-over is tried instead.
    gm->Model->InventoryTypes = {InventoryType::ToiletPaper};
    stand(3);
    EXPECT_FALSE(view->IsUINotEnoughShown());

    // Carrying something else: on the third call the panel asks.
    gm->Model->InventoryTypes = {InventoryType::Towel};
    // Two calls are one short of the third that brings up the panel.
    stand(2);
    EXPECT_FALSE(view->IsUINotEnoughShown()) << "only every third call";
    stand(1);
    EXPECT_TRUE(view->IsUINotEnoughShown());

    // Still on the spot it stays; walking off, it shrinks away.
    for (int i = 0; i < 30; ++i) {
        now += 0.05;
        timer.Update();
        Frames(5);
    }
    EXPECT_TRUE(view->IsUINotEnoughShown());
    // 3 units off with a radius of 1; the same 1.5 of timer time now has to be enough for the
    // panel to shrink away.
    player.position = area->ItemBuyUpdate()->GetPosition() + Platform::Vector3{3, 0, 0};
    for (int i = 0; i < 30; ++i) {
        now += 0.05;
        timer.Update();
        Frames(5);
    }
    EXPECT_FALSE(view->IsUINotEnoughShown());
}

}  // namespace
