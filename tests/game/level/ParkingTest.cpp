// The car park and its garages on the real world-1 templates with pooled car figures, without the
// rest of the level: the registry's area is a stand-in, the clock is stepped by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/data/OrlAnalyticsUtil.h"
#include "game/core/level/LevelServices.h"
#include "game/level/characters/guests/UnitWalkToRemoveState.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/bonus/BonusRules.h"
#include "game/level/places/cash/CashPileController.h"
#include "game/level/places/entities/ItemReceptionController.h"
#include "game/level/places/modules/ReceptionParkingModule.h"
#include "game/level/places/parking/CarStates.h"
#include "game/level/places/parking/GaraStates.h"
#include "game/level/places/parking/ReceptionParkingIdleState.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/tween/TweenManager.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/progression/PrestigeSupport.h"

using namespace Game::Level;

namespace {

// World 1's garage records, as the facility table gives them.
Game::Config::ParkingConfig Garage(int number, int carCount, int price, int target) {
    Game::Config::ParkingConfig c;
    c.Number = number;
    c.Area = 1;
    c.PricePurchase = price;
    c.TargetPurchaseProgress = target;
    c.PurchaseProgressReward = 1;
    // Two levels, so a garage saved at level 1 is already maxed. The second costs 300, opens at
    // progress 8 and raises the fee from 10 to 20; the upgrade test counts on these figures.
    c.Lvls = {{0, 0, 2, 10, 30, 5}, {300, 8, 1.7f, 20, 60, 10}};
    c.CarCount = carCount;
    c.TimeWaitSpawn = 20;
    return c;
}

// Builds the car park by hand on top of the level fixture: Build makes the views and controllers,
// Run passes time, and Teardown followed by Start(0) and another Build plays a restart. Saved keys
// outlive Teardown, so what a test saved before it is read back by the new controllers.
class ParkingTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        Platform::Clock::UseVirtual(true);
        Platform::Application::ResetForTests();
        LevelFixture::SetUp();
    }
    // Takes down what Build made while the base fixture's manager and context still exist, then
    // kills the remaining tweens before the base goes too.
    void TearDown() override {
        Teardown();
        Platform::Tweening::TweenManager::Instance().KillAll();
        LevelFixture::TearDown();
        Platform::Application::ResetForTests();
    }
    // Ends the session without ending the test, so a case can build a second one. The module goes
    // first because its check-in map points at garages, and the manager's lists are emptied
    // because they hold raw pointers to the garages and to area1. The root goes last, after the
    // controllers that use its views; clearing it lets a second call pass harmlessly.
    void Teardown() {
        if (module) module->Dispose();
        module.reset();
        for (auto& g : garages) g->Dispose();
        garages.clear();
        gm->Garas.clear();
        gm->Areas.clear();
        if (root) Platform::Object::DestroyImmediate(root);
        root = nullptr;
    }
    // The car park and the given garages; the module only when asked (a garage test needs none).
    // With bar set, world 3's templates: its desk runs a bar and its figures are walking customers.
    void Build(std::vector<Game::Config::ParkingConfig> configs, bool withModule = true, bool bar = false) {
        // Only the templates change with the bar. The saved keys stay those of Hotel1, so
        // BuyGarage works for both kinds.
        const std::string folder = bar ? "Prefab/Moorvale3/" : "Prefab/Moorvale1/";
        root = Platform::GameObject::Create("Level");
        levelView = root->AddComponent<LevelView>();
        context->Install(levelView);
        gameView =
            Platform::GameObject::Create("GameView", root->transform())->AddComponent<Game::UI::GameView>();
        context->Install(gameView);
        context->InstallByType<Game::Managers::HudManager>(&hudManager);
        auto parking = Platform::Template::Load(folder + "ReceptionParking0");
        ASSERT_NE(parking, nullptr);
        Platform::Object::Instantiate(*parking, root->transform());
        for (auto& cfg : configs) {
            auto tpl = Platform::Template::Load(folder + "Parking" + std::to_string(cfg.Number));
            ASSERT_NE(tpl, nullptr);
            auto* go = Platform::Object::Instantiate(*tpl, root->transform());
            // Every garage is set on this one point; the tests with two garages compare their
            // state and not where they stand.
            go->transform()->SetPosition({1.5f, 0, 4});
            auto* v = go->GetComponent<GaraView>();
            ASSERT_NE(v, nullptr);
            v->SetConfig(cfg);
            garages.push_back(std::make_unique<GaraController>(v, cfg, 1, *context));
            // The raw pointer stays good while the vector grows, because moving a unique_ptr does
            // not move the garage it owns.
            gm->Garas.push_back(garages.back().get());
        }
        area1.Number = 1;
        area1.Model.IsPurchased = true;
        gm->Areas = {&area1};
        gm->InvalidateCaches();
        // A separate loop, so that each garage starts with the manager's garage and area lists
        // already complete, whichever order the records came in.
        for (auto& g : garages) g->Initialize();
        if (!withModule) return;
        auto* pools = Platform::GameObject::Create("Pools", root->transform());
        // The object is switched on again after both factories have their prefab and content, so
        // neither becomes active half configured.
        pools->SetActive(false);
        auto* cars = pools->AddComponent<Game::UI::Pool::ComponentPoolFactory>();
        cars->SetPrefab(Platform::Template::Load(bar ? "Prefab/BarCustomer" : "Prefab/Car"));
        cars->SetContent(root->transform());
        auto* staff = pools->AddComponent<Game::UI::Pool::ComponentPoolFactory>();
        staff->SetPrefab(Platform::Template::Load("Prefab/Receptionist"));
        staff->SetContent(root->transform());
        pools->SetActive(true);
        view = root->AddComponent<ReceptionParkingModuleView>();
        view->SetPools({cars}, staff);
        module = std::make_unique<ReceptionParkingModule>(view);
        // Injection comes between construction and Initialize, which starts the module with its
        // services in place.
        Injection::Injector(*context).Inject(module.get());
        module->Initialize();
    }
    // Steps the engine and then the level by the same dt until the seconds are used up. The test
    // is made before each step, so Run(1.0 / 30) is exactly one frame and Run(6) is about 180.
    void Run(double seconds, double dt = 1.0 / 30) {
        Platform::Application::SetHeadlessFrameStep(dt);
        for (double t = 0; t < seconds; t += dt) {
            Platform::Application::Step();
            Frame(dt);
        }
    }
    // Writes the saved flag and touches no controller, so it has to be called before Build for the
    // garage to start as bought. For garage 0 the key is IsPurchasedHotel1Parking0.
    void BuyGarage(int i = 0) {
        Platform::PlayerPrefs::SetInt("IsPurchasedHotel1Parking" + std::to_string(i), 1);
    }
    // The desk's first spot, where check-ins are offered. It needs a Build with the module.
    ItemController* Desk() { return module->Reception()->Items().front().get(); }
    LineCarController& Line() { return module->Reception()->LineCar(); }
    // True while the spot is registered with the manager; spots are compared by address.
    bool Listed(ItemController* spot) {
        return std::find(gm->Items().begin(), gm->Items().end(), spot) != gm->Items().end();
    }
    template <class S>
    bool In(GaraController& g) {
        // The cast also accepts a state derived from S, and gives false when there is no current
        // state.
        return dynamic_cast<S*>(g.CurrentState()) != nullptr;
    }
    // Counts cars that have reached their place. A car still driving up holds a place in the map
    // but is not idle yet, so right after a wave starts this is lower than the number of cars
    // created.
    int Waiting() {
        int n = 0;
        for (auto& p : Line().PlaceUnitMap())
            n += p.car && dynamic_cast<CarIdleState*>(p.car->CurrentState()) ? 1 : 0;
        return n;
    }

    // The raw pointers here are objects under root or root itself. They go with it in Teardown and
    // are set again by the next Build.
    Platform::GameObject* root = nullptr;
    LevelView* levelView = nullptr;
    Game::UI::GameView* gameView = nullptr;
    Game::Managers::HudManager hudManager;
    ReceptionParkingModuleView* view = nullptr;
    std::unique_ptr<ReceptionParkingModule> module;
    std::vector<std::unique_ptr<GaraController>> garages;
    // The manager's area list points at this member, which is why Teardown empties that list.
    AreaController area1;
};

TEST_F(ParkingTest, NothingComesBeforeTheFirstGarageThenWavesOfCarCountCheckInsFillOnlyEmptyPlaces) {
    Build({Garage(0, 2, 300, 4)});
    // The template's queue has four places; the car counts below follow from it.
    ASSERT_EQ(Line().PlaceUnitMap().size(), 4u);
    // Longer than the 20 s of TimeWaitSpawn, so a wave would have come if the timer alone decided.
    Run(30);
    EXPECT_EQ(module->CarsCreated(), 0) << "no garage bought: no wave, even with the timer due";
    EXPECT_FALSE(Listed(module->Reception()->ItemBuyUpdate())) << "no upgrade shown before the garage";

    // The garage is bought: the first wave starts on the next frame and fills the queue.
    gm->Model->SaveProgress(4);
    gm->FireProgressChanged(4);
    auto& garage = *garages.front();
    ASSERT_TRUE(In<GaraReadyToPurchaseState>(garage));
    int parkingEvents = 0;
    // Kept in a variable because the same delegate is needed to unsubscribe. It counts into a
    // local, so it is removed as soon as the purchase is done.
    auto h = Platform::Delegate<void(int)>([&](int) { ++parkingEvents; });
    gm->PARKINGH_PURCHASED() += h;
    static_cast<GaraReadyToPurchaseState*>(garage.CurrentState())->UnlockGarage();
    gm->PARKINGH_PURCHASED() -= h;
    EXPECT_EQ(parkingEvents, 1);
    Frame(1.0 / 30);
    EXPECT_EQ(module->CarsCreated(), 4);
    EXPECT_TRUE(module->Waves().IsSpawnCar());
    // Long enough for the drive and for the 3 s before the first check-in.
    Run(6);
    EXPECT_EQ(Waiting(), 4) << "every car has driven to its place and stands";

    // The first check-in was offered TimeWait (3 s) after the wave began, to the player.
    ASSERT_EQ(module->ItemsMap().front().second, &garage);
    // Still the full time: there is no receptionist yet, so the check-in waits for the player and
    // does not run down by itself.
    EXPECT_FLOAT_EQ(Desk()->Model().Duration, 1.5f);
    EXPECT_TRUE(Listed(Desk()));
    // Taken before the check-in ends, because finishing it moves the next car to the front.
    CarController* front = Line().GetFirstCustomer();
    // Stands in for the player waiting out the 1.5 s: the time is set to zero and the spot reports
    // that it is finished.
    Desk()->Model().Duration = 0;
    Desk()->FireItemFinished();
    EXPECT_NE(dynamic_cast<CarMoveToRemoveState*>(front->CurrentState()), nullptr);
    EXPECT_EQ(front->Area, -1) << "driving off";
    EXPECT_TRUE(garage.IsDoorOpen());
    EXPECT_EQ(module->Reception()->Model.Cash, 10) << "the garage's fee";
    EXPECT_EQ(gm->Model->LoadPlaceCash("Hotel1ReceptionParking0"), 10);
    EXPECT_NE(Line().GetFirstCustomer(), front) << "the queue closed up";
    EXPECT_FALSE(Listed(Desk()));
    Run(3.2);
    EXPECT_FALSE(garage.IsDoorOpen()) << "the door closes TimeWait after the car";

    // The second check-in ends the wave (CarCount 2); two cars still wait.
    Run(2);
    ASSERT_GT(Desk()->Model().Duration, 0);
    Desk()->Model().Duration = 0;
    Desk()->FireItemFinished();
    EXPECT_FALSE(module->Waves().IsSpawnCar());
    // These 6 s count towards the pause between waves, which began with the check-in above.
    Run(6);
    EXPECT_EQ(module->CarsRemoved(), 2) << "both cars drove into the garage and left";
    EXPECT_EQ(Waiting(), 2);
    EXPECT_EQ(Desk()->Model().Duration, 0) << "no check-in between waves";
    EXPECT_EQ(module->Reception()->Model.Cash, 20);

    Run(13);  // 19 s since the wave ended
    EXPECT_EQ(module->CarsCreated(), 4) << "the next wave comes TimeWaitSpawn after the last one ended";
    // Now 20.5 s since the wave ended, just over TimeWaitSpawn. Two cars still stand in the four
    // places, so two are added and the total goes from 4 to 6.
    Run(1.5);
    EXPECT_EQ(module->CarsCreated(), 6) << "it fills only the two empty places";
}

TEST_F(ParkingTest, TheWaveTimerIsSavedOnPauseAndResumedAndTheCapKeepsTheCash) {
    BuyGarage();
    // 5 short of the cap, so the fee of 10 would make 2005 if it were not cut to 2000. Written
    // before Build because the desk reads its saved cash when it is made.
    Platform::PlayerPrefs::SetInt("CashHotel1ReceptionParking0", 1995);
    Build({Garage(0, 1, 300, 4)});
    Frame(1.0 / 30);
    ASSERT_TRUE(module->Waves().IsSpawnCar()) << "an absent timer counts as elapsed";
    Run(6);
    Desk()->Model().Duration = 0;
    Desk()->FireItemFinished();
    EXPECT_EQ(module->Reception()->Model.Cash, 2000) << "capped at the level's MaxCash";
    ASSERT_FALSE(module->Waves().IsSpawnCar()) << "CarCount 1: one check-in per wave";
    // The single check-in ended the wave, so the timer stands at 5 s when the pause saves it.
    Run(5);
    levelView->OnApplicationPause(true);
    const float saved = gm->Model->LoadProgressParking();
    EXPECT_NEAR(saved, 5.0f, 0.1f);

    // A new session resumes the timer: the wave is due 15 s later, not at once and not after 20 s.
    Teardown();
    // Starts the level anew on the same saved values: the garage is still bought and the timer
    // still holds its 5 s.
    Start(0);
    Build({Garage(0, 1, 300, 4)});
    const int before = module->CarsCreated();
    // 5 s saved plus 14.5 s makes 19.5 s, just short of 20; the further second below takes it to
    // 20.5 s. A timer that started again from zero would fail the second check, one that counted
    // as elapsed the first.
    Run(14.5);
    EXPECT_EQ(module->CarsCreated(), before);
    Run(1.0);
    EXPECT_GT(module->CarsCreated(), before);
    EXPECT_EQ(module->Reception()->Model.Cash, 2000);
}

TEST_F(ParkingTest, AVisitorCarDrivesToItsPointOutsideTheQueueAndLeavesLikeAnyCar) {
    Build({Garage(0, 2, 300, 4)});
    // The car is made by the desk but given its own point, so it shows up among the module's cars
    // and not in the line.
    CarController* car = module->Reception()->CreateVisitorCar({-3, 0, -2});
    ASSERT_NE(car, nullptr);
    int arrived = 0;
    auto h = Platform::Delegate<void(CarController*)>([&](CarController*) { ++arrived; });
    car->ON_ARRIVE() += h;
    Run(4);
    // Removed before the car is sent off, so the count covers the drive to its point and nothing
    // after it.
    car->ON_ARRIVE() -= h;
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(car->GetPosition().x, -3, 0.25);
    EXPECT_EQ(Line().Count(), 0) << "not part of the queue, and no wave without a garage";
    car->SwitchToState(std::make_unique<CarMoveToRemoveState>(Platform::Vector3{0, 0, 0}));
    Run(3);
    EXPECT_EQ(module->CarsRemoved(), 1);
    EXPECT_TRUE(module->Cars().empty());
}

TEST_F(ParkingTest, AReceptionistChecksCarsInByItselfAndThePlayerIsNotAsked) {
    BuyGarage();
    // The desk's level is read from this key at Build; level 1 brings one receptionist, where
    // level 0 has none.
    Platform::PlayerPrefs::SetInt("LvlHotel1ReceptionParking0", 1);
    Build({Garage(0, 3, 300, 4)});
    ASSERT_EQ(module->Receptionists(), 1);
    // The desk spot is bound to the desk's view: its bar shows each check-in as it runs.
    auto* desk = dynamic_cast<ItemReceptionController*>(Desk());
    ASSERT_NE(desk, nullptr);
    ASSERT_EQ(desk->View(), module->Reception()->View()->Items().front().Get());
    FillBarView* bar = module->Reception()->View()->Items().front()->FillBar();
    ASSERT_TRUE(bar && bar->Holder() && bar->FillImage());
    int seenPartWay = 0;
    // 600 frames, or 20 s. Three check-ins end the wave, and the next wave waits another 20 s
    // after that, so it cannot begin inside this loop and the count stays at 3.
    for (int frame = 0; frame < 20 * 30; ++frame) {
        Run(1.0 / 30);
        const float left = desk->Model().Duration, full = desk->Model().DurationNominal;
        // A check-in that is offered but not begun has left equal to full and falls in neither
        // branch, so the bar is not judged on those frames.
        if (left > 0 && left < full) {
            ++seenPartWay;
            EXPECT_TRUE(bar->Holder()->activeSelf());
            // The bar shows the time left, so it runs from full down to empty.
            EXPECT_NEAR(bar->FillImage()->fillAmount(), left / full, 1e-4f);
        } else if (left <= 0) {
            EXPECT_FALSE(bar->Holder()->activeSelf()) << "no car at the desk, no bar";
        }
    }
    EXPECT_GT(seenPartWay, 0);
    EXPECT_EQ(module->CheckIns(), 3) << "one check-in every TimeWait + Duration, CarCount per wave";
    EXPECT_FALSE(Listed(Desk()));
    EXPECT_EQ(module->Reception()->Model.Cash, 30);
}

// The car park's level-up (here paid with gems): the level is saved, the desk gains its
// receptionist, and the spend logged is the full price of the level just bought.
TEST_F(ParkingTest, TheCarParkLevelUpSavesTheLevelHiresAndLogsTheFullPrice) {
    struct Spend {
        int amount;
        Orl::ResourceSink sink;
    };
    std::vector<Spend> spends;
    Game::LevelServices::ResourceAnalytics.Set(
        SeamFakes::Spends([&](const std::string&, int amount, int, Game::CurrencyType, Orl::ResourceSink sink,
                              Orl::ResourceCategory) {
            spends.push_back({amount, sink});
        }));
    BuyGarage();
    // High enough that progress does not hold the level back, leaving the payment as the one thing
    // to test.
    gm->Model->SaveProgress(999);
    Build({Garage(0, 3, 300, 4)});
    auto& model = module->Reception()->Model;
    ASSERT_EQ(model.Lvl, 0);
    ASSERT_EQ(module->Receptionists(), 0);
    // Copied before the purchase, because the model moves on to its next level afterwards and the
    // logged amount must match the level just bought.
    const int price = model.initPriceUpdate;
    ASSERT_GT(price, 0) << "world 1's car park has a level to buy";
    // Unlocks in one go without standing on the spot or paying cash in steps, so a logged amount
    // equal to the price shows that the gem path reports it in full.
    module->Reception()->ItemBuyUpdate()->FireItemUnlockWithGem();
    // The level does not rise in the same call, so some frames have to pass first.
    Run(0.5);
    EXPECT_EQ(model.Lvl, 1);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("Lvl" + model.ID, 0), 1);
    EXPECT_EQ(module->Receptionists(), 1) << "the new level's receptionist is hired";
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(spends[0].amount, price);
    EXPECT_EQ(spends[0].sink, Orl::OrlAnalyticsUtil::GetSinkFromEntityType(
                                  model.Type, Orl::OrlAnalyticsUtil::ActionType::Unlock));
    Game::LevelServices::ResourceAnalytics.Reset();
}

TEST_F(ParkingTest, AGarageIsBoughtInStepsAndAPartPaidPriceSurvivesARestart) {
    Build({Garage(0, 2, 300, 4)}, false);
    auto* garage = garages.front().get();
    ASSERT_TRUE(In<GaraHiddenState>(*garage)) << "area bought, progress below the target";
    // Starts at a value that is no level, so a notification that did not fire would be noticed.
    int needLevel = -1;
    auto hn =
        Platform::Delegate<void(Platform::Vector3, int)>([&](Platform::Vector3, int l) { needLevel = l; });
    gm->ON_NOTIFICATION_NEED_LVL() += hn;
    // Standing on the spot of a garage that is still hidden takes no payment and tells the player
    // which level is needed.
    garage->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
    EXPECT_EQ(needLevel, 1) << "the garage's area, no resets";
    {
        // Exists for this block only. It looks the manager up through the function each time
        // instead of keeping a pointer to it.
        PrestigeTest::PlacedPrestigeManager prestige([this] { return gm.get(); });
        config.Hotels = {{1, "", "One", 5, true}};
        gm->Model->SetPrestigeResetTimes(1, 2);
        garage->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
        // Worked out as 1 + 2 * 5 = 11.
        EXPECT_EQ(needLevel, 11) << "area 1 plus two resets of a five-level world";
        // Back to no resets, so the count is not carried into the purchase and the restart below.
        gm->Model->SetPrestigeResetTimes(1, 0);
    }
    gm->ON_NOTIFICATION_NEED_LVL() -= hn;

    gm->Model->SaveProgress(4);
    gm->FireProgressChanged(4);
    ASSERT_TRUE(In<GaraReadyToPurchaseState>(*garage));
    EXPECT_TRUE(Listed(garage->ItemBuyUpdate()));
    // Less than the price on purpose: all 120 is spent and 300 - 120 = 180 is left to pay.
    gm->Model->MoorvaleCash() = 120;
    // Up to 25 s on the spot in quarter-second calls, many more than needed, which also shows that
    // an empty purse leaves the price where it is.
    for (int i = 0; i < 100; ++i) garage->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
    EXPECT_EQ(gm->Model->MoorvaleCash(), 0);
    EXPECT_EQ(garage->Model.PricePurchase, 180);

    Teardown();
    Start(0);
    gm->Model->SaveProgress(4);
    Build({Garage(0, 2, 300, 4)}, false);
    garage = garages.front().get();
    EXPECT_EQ(garage->Model.PricePurchase, 180) << "what was paid is kept";
    gm->Model->MoorvaleCash() = 1000;
    int progressGrants = 0;
    auto hp = Platform::Delegate<void(Platform::Vector3, int, Game::ProgressActionType, std::string)>(
        [&](Platform::Vector3, int d, Game::ProgressActionType t, std::string id) {
            // Summed and not just counted, so the check below covers both a wrong amount and a
            // second grant. The expected 1 is the record's PurchaseProgressReward.
            progressGrants += d;
            EXPECT_EQ(t, Game::ProgressActionType::GarageUnlock);
            EXPECT_EQ(id, "garage_0_area_1");
        });
    gm->ADD_GAME_PROGRESS() += hp;
    // Stops as soon as the garage is available, so no further payment goes towards its upgrade.
    // What remained was 180, hence 1000 - 180 = 820 below.
    for (int i = 0; i < 100 && !In<GaraAvailableState>(*garage); ++i)
        garage->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
    gm->ADD_GAME_PROGRESS() -= hp;
    ASSERT_TRUE(In<GaraAvailableState>(*garage));
    EXPECT_EQ(gm->Model->MoorvaleCash(), 820);
    EXPECT_EQ(progressGrants, 1);
    EXPECT_TRUE(gm->Model->LoadPlaceIsPurchased("Hotel1Parking0"));
    EXPECT_TRUE(garage->View()->MeshesHolder()->activeSelf());
}

// Hide-or-build: the garage's upgrade is built. Its HUD and spot show exactly while the next level
// can be bought; paid, it raises the level and the fee each car pays.
TEST_F(ParkingTest, TheGarageUpgradeShowsOnlyWhereItCanBeBoughtAndRaisesTheFee) {
    BuyGarage(0);
    BuyGarage(1);
    // Level 1 is the last in the record, so garage 1 starts maxed next to garage 0, which still
    // has a level to buy.
    Platform::PlayerPrefs::SetInt("LvlHotel1Parking1", 1);
    Build({Garage(0, 2, 300, 4), Garage(1, 2, 600, 6)}, false);
    auto& first = *garages[0];
    auto& maxed = *garages[1];
    // True when state, registered spot and HUD all agree. False says just that one of them is off,
    // so the maxed garage's spot object is checked separately below.
    auto shown = [&](GaraController& g) {
        return static_cast<GaraUpdateState*>(g.CurrentState())->IsShown() && Listed(g.ItemBuyUpdate()) &&
               g.View()->HudView()->IsShown();
    };
    ASSERT_TRUE(In<GaraAvailableState>(first));
    ASSERT_TRUE(maxed.Model.IsMaxed);
    struct Case {
        int progress;
        bool firstShown;
    };
    // 7 and 8 lie on either side of the second level's target of 8; 0 and 30 show that nothing
    // changes further out.
    for (const Case& c : {Case{0, false}, Case{7, false}, Case{8, true}, Case{30, true}}) {
        gm->Model->SaveProgress(c.progress);
        gm->FireProgressChanged(c.progress);
        EXPECT_EQ(shown(first), c.firstShown) << "progress " << c.progress;
        EXPECT_FALSE(shown(maxed)) << "a garage at its last level never offers an upgrade";
        EXPECT_FALSE(maxed.View()->ItemBuyUpdateView()->gameObject()->activeSelf());
    }
    EXPECT_EQ(first.EntranceFee(), 10);
    gm->Model->MoorvaleCash() = 1000;
    // Pays until the price is down to zero. No frame runs in between, so the level has not risen
    // yet when the next check looks at the garage.
    for (int i = 0; i < 100 && first.Model.PriceUpdate > 0; ++i)
        first.ItemBuyUpdate()->FirePlayerOnItem(0.25f);
    EXPECT_FALSE(shown(first)) << "paid: hidden while the level rises";
    Run(0.5);
    EXPECT_EQ(first.Model.Lvl, 1);
    EXPECT_EQ(gm->Model->LoadPlaceLvl("Hotel1Parking0"), 1);
    EXPECT_EQ(first.EntranceFee(), 20);
    // The second level's price is taken once: 1000 - 300 = 700.
    EXPECT_EQ(gm->Model->MoorvaleCash(), 700);
    EXPECT_FALSE(shown(first)) << "now at its last level";
}

// The garage and the desk read their own model types under the base's name; callers that hold them
// as places (the bonus rules, the cash module's pile list) still see the same objects.
TEST_F(ParkingTest, GarageAndDeskModelsAreTheSameObjectsThroughTheBase) {
    BuyGarage(1);
    Build({Garage(0, 2, 300, 4), Garage(1, 2, 600, 6)});
    GaraController& bought = *garages[1];
    const EntityController& asPlace = bought;
    // Comparing addresses and not values: a copy in the base would hold equal values at first and
    // then miss later changes.
    EXPECT_EQ(&asPlace.Model, &static_cast<EntityModel&>(bought.Model));
    EXPECT_EQ(BonusRules::HighestBought(gm->Garas), 1) << "only garage 1 is bought";
    // Written through the garage's own type and read through the base by the rule, so the result
    // falls from 1 to 0 only if both reach one object.
    bought.Model.IsPurchased = false;
    EXPECT_EQ(BonusRules::HighestBought(gm->Garas), 0) << "a change through the garage's model shows";

    auto& desk = *module->Reception();
    desk.Model.Cash = 42;
    std::vector<CashPileBinding> piles;
    // Called through the base, as a caller that knows only places would do it.
    static_cast<EntityController&>(desk).CollectCashPiles(piles);
    ASSERT_EQ(piles.size(), 1u);
    EXPECT_EQ(piles.front().Model, &static_cast<EntityModel&>(desk.Model));
    EXPECT_EQ(piles.front().Model->Cash, 42);
}

}  // namespace

// The same desk run as a bar: a wave brings walking customers instead of cars, each check-in sends
// the front one out through the garage and pays the garage's fee, and the bar's garages say so.
TEST_F(ParkingTest, ABarQueuesWalkingCustomersAndSendsThemOutThroughTheGarage) {
    BuyGarage();
    Build({Garage(0, 2, 300, 4)}, true, true);
    ASSERT_EQ(module->Reception()->View()->Type(), Orl::EntityType::Bartender);
    EXPECT_EQ(garages.front()->Model.Type, Orl::EntityType::Bar);
    EXPECT_EQ(garages.front()->Model.ID, "Hotel1Parking0") << "a bar's garage keeps the garage's saved keys";
    // This is the desk's line of walking customers, not the fixture's Line(), which gives the car
    // queue and stays empty here.
    auto& line = module->Reception()->Line();
    // Read from the template, so the checks below hold for a route of another length, provided it
    // has at least two places.
    const std::size_t places = line.PlaceUnitMap().size();
    ASSERT_GE(places, 2u);

    // One frame is enough: the garage is already bought, and a timer that was never saved counts
    // as elapsed.
    Frame(1.0 / 30);
    EXPECT_EQ(module->Customers().size(), places) << "the wave fills every place of the route";
    EXPECT_EQ(module->CarsCreated(), 0);
    EXPECT_EQ(module->Reception()->LineCar().Count(), 0);
    Run(6);
    ASSERT_GT(Desk()->Model().Duration, 0) << "a check-in is offered TimeWait into the wave";
    Unit::UnitController* front = line.GetFirstCustomer();
    ASSERT_NE(front, nullptr);
    EXPECT_NEAR(front->GetPosition().x, line.PlaceUnitMap().front().Position().x, 0.3)
        << "the customer walked to the front place";

    Desk()->Model().Duration = 0;
    Desk()->FireItemFinished();
    EXPECT_NE(dynamic_cast<Unit::UnitWalkToRemoveState*>(front->CurrentState()), nullptr);
    EXPECT_NE(line.GetFirstCustomer(), front) << "the queue closed up";
    EXPECT_EQ(module->Reception()->Model.Cash, 10) << "the garage's fee";
    EXPECT_TRUE(garages.front()->IsDoorOpen());
    // Time for the served customer to walk out and for the second check-in to be offered. The
    // freed place is not refilled during the wave, so one customer fewer is left.
    Run(8);
    EXPECT_EQ(module->Customers().size(), places - 1) << "the served customer walked out of the level";

    ASSERT_GT(Desk()->Model().Duration, 0);
    Desk()->Model().Duration = 0;
    Desk()->FireItemFinished();
    // Two check-ins at the garage's fee of 10 each.
    EXPECT_EQ(module->Reception()->Model.Cash, 20);
    EXPECT_FALSE(module->Waves().IsSpawnCar()) << "CarCount 2: the wave is over";
}
