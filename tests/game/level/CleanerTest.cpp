// Cleaners from the real template: hired and upgraded on their spot (and what a quit in the middle
// of a payment keeps), the staff speed buff, and dozing off between rooms until woken.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/config/FirebaseManager.h"
#include "game/level/characters/staff/CleanerStates.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/rooms/RoomController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "tests/game/core/config/ScriptedRemoteConfig.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/SpotCountdown.h"

using namespace Game::Level;
using Platform::Vector3;

namespace {

class CleanerTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        Platform::Application::ResetForTests();
        Platform::Clock::UseVirtual(true);
        Platform::Clock::SetVirtual(0.0);
        Brisko::Analytics::FirebaseManager::Instance().ResetForTests();
        LevelFixture::SetUp();
        config.DefaultDistanceTarget = 0.2f;
        config.StaffWokenUpRadius = 2;
        cfg.Number = 0;
        cfg.Area = 1;
        cfg.PricePurchase = 60;
        cfg.TargetPurchaseProgress = 0;
        // Level n's speeds; the upgrade to level n takes record n's target and price.
        cfg.Lvls = {{0, 0, 2.0f, 1.0f}, {10, 80, 4.0f, 2.0f}, {0, 50, 6.0f, 3.0f}};
        for (int i = 0; i < 2; ++i) {
            rooms[i] = std::make_unique<RoomController>();
            rooms[i]->Number = i + 1;
            rooms[i]->Model.Area = 1;
        }
    }
    void Wire() {
        area1.Number = 1;
        area1.Model.IsPurchased = true;
        gm->Areas = {&area1};
        gm->Rooms = {rooms[0].get(), rooms[1].get()};
        gm->InvalidateCaches();
    }
    void Build() {
        Wire();
        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Cleaner0");
        ASSERT_TRUE(tmpl);
        view = Platform::Object::Instantiate(*tmpl, nullptr)->GetComponent<CleanerView>();
        ASSERT_TRUE(view);
        cleaner = std::make_unique<CleanerController>(view, cfg, *context);
        gm->Cleaners.push_back(cleaner.get());
        cleaner->Initialize();
    }
    // Leaves the level (the cleaner is disposed) and loads it again from the same store.
    void Restart() {
        cleaner->Dispose();
        cleaner.reset();
        Platform::Object::DestroyImmediate(view->gameObject());
        Start(0);
        Build();
    }
    void TearDown() override {
        if (cleaner) cleaner->Dispose();
        cleaner.reset();
        utility.reset();
        if (view) Platform::Object::DestroyImmediate(view->gameObject());
        view = nullptr;
        if (gm) gm->Rooms.clear();
        for (auto& room : rooms) room.reset();
        Brisko::Analytics::FirebaseManager::Instance().ResetForTests();
        Platform::Application::ResetForTests();
        LevelFixture::TearDown();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Platform::Application::Step();
            Frame();
        }
    }
    // The player stands on the buy spot until the level or the hire changes (or the wallet is empty).
    void PayOnSpot(int maxSteps = 400) {
        const int lvl = cleaner->Model.Lvl;
        const bool hired = cleaner->Model.IsPurchased;
        for (int i = 0; i < maxSteps && cleaner->Model.Lvl == lvl && cleaner->Model.IsPurchased == hired;
             ++i) {
            cleaner->ItemBuyUpdate()->FirePlayerOnItem(1.0f / 60);
            Run(1.0 / 60);
        }
    }
    bool Registered(const ItemController* spot) const {
        const auto& items = gm->Items();
        return std::find(items.begin(), items.end(), spot) != items.end();
    }
    template <class S>
    bool In() const {
        return dynamic_cast<S*>(cleaner->CurrentState()) != nullptr;
    }
    // A used room: its cleaning spot asks for a cleaner.
    ItemController* Dirty(int i, Vector3 at) {
        ItemController* spot = rooms[i]->Items().front().get();
        spot->Type = ItemType::Clean;
        spot->Area = 1;
        spot->Position = at;
        spot->Model().Duration = spot->Model().DurationNominal = 1.0f;
        gm->AddItem(spot);
        return spot;
    }
    void RemoteSleep(int chance) {
        remote = std::make_shared<TestSupport::ScriptedRemoteConfig>();
        remote->remote = {{"staff_sleep_unlock", 1}, {"staff_sleepchance", chance}};
        Brisko::Analytics::FirebaseManager::Instance().SetService(remote);
        Brisko::Analytics::FirebaseManager::Instance().Init();
        ASSERT_TRUE(Brisko::Analytics::FirebaseManager::IsRemoteConfigAvailable.load());
        gm->Model->SaveProgress(5);
    }

    Game::Config::CleanerConfig cfg;
    AreaController area1;
    std::unique_ptr<RoomController> rooms[2];
    CleanerView* view = nullptr;
    std::unique_ptr<CleanerController> cleaner;
    std::unique_ptr<UtilityController> utility;
    std::shared_ptr<TestSupport::ScriptedRemoteConfig> remote;
};

TEST_F(CleanerTest, IsHiredThenUpgradedOnItsSpotOnlyWhenDueAndKeepsItsLevelAcrossALoad) {
    Build();
    ASSERT_TRUE(In<CleanerReadyToPurchaseState>());
    EXPECT_TRUE(Registered(cleaner->ItemBuyUpdate()));
    PayOnSpot();
    EXPECT_TRUE(cleaner->Model.IsPurchased);
    EXPECT_TRUE(gm->Model->LoadPlaceIsPurchased("Hotel1Cleaner0"));
    EXPECT_EQ(gm->Model->Cash, 40);
    EXPECT_TRUE(In<CleanerIdleState>());

    // The next level wants progress 10: until then the spot takes nothing.
    EXPECT_FALSE(Registered(cleaner->ItemBuyUpdate()));
    gm->Model->MoorvaleCash() = 1000;
    PayOnSpot(30);
    EXPECT_EQ(gm->Model->Cash, 1000);
    EXPECT_EQ(cleaner->Model.Lvl, 0);

    gm->Model->SaveProgress(10);
    gm->FireProgressChanged(10);
    EXPECT_TRUE(Registered(cleaner->ItemBuyUpdate()));
    PayOnSpot();
    EXPECT_EQ(cleaner->Model.Lvl, 1);
    EXPECT_EQ(gm->Model->Cash, 920);
    EXPECT_EQ(gm->Model->LoadPlaceLvl("Hotel1Cleaner0"), 1);
    EXPECT_FLOAT_EQ(cleaner->Cleaner()->Speed, 4.0f);
    EXPECT_FLOAT_EQ(cleaner->Cleaner()->CleaningSpeed, 2.0f);

    Restart();
    EXPECT_TRUE(cleaner->Model.IsPurchased);
    EXPECT_EQ(cleaner->Model.Lvl, 1);
    EXPECT_FLOAT_EQ(cleaner->Cleaner()->Speed, 4.0f);
    EXPECT_TRUE(In<CleanerIdleState>());

    // The last level: maxed, the offer never shows again, whatever the progress.
    gm->Model->MoorvaleCash() = 1000;
    PayOnSpot();
    EXPECT_EQ(cleaner->Model.Lvl, 2);
    EXPECT_TRUE(cleaner->Model.IsMaxed);
    gm->Model->SaveProgress(1000);
    gm->FireProgressChanged(1000);
    EXPECT_FALSE(Registered(cleaner->ItemBuyUpdate()));
    EXPECT_FALSE(view->HudView()->IsShown());
    Restart();
    EXPECT_EQ(cleaner->Model.Lvl, 2);
    EXPECT_FALSE(Registered(cleaner->ItemBuyUpdate()));
}

// What a payment keeps when something happens in the short pause after its last step, or before
// it is finished. The money is gone in every case, so the hire or level must be there afterwards.
TEST_F(CleanerTest, APaymentKeepsWhatWasPaidThroughAStateChangeAQuitOrACrash) {
    struct Case {
        const char* name;
        bool hire;    // the hire, else the first upgrade
        bool inFull;  // paid in full, else two steps only
        int what;     // 0: a job comes up in the pause; 1: the level is left; 2: killed (no dispose)
    } cases[] = {
        {"hire, then a job in the pause", true, true, 0},
        {"hire, then the level is left", true, true, 1},
        {"hire, then killed in the pause", true, true, 2},
        {"upgrade, then a job in the pause", false, true, 0},
        {"upgrade, then the level is left", false, true, 1},
        {"upgrade, then killed in the pause", false, true, 2},
        {"upgrade half paid, then the level is left", false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (!c.hire) {
            gm->Model->SavePlaceIsPurchased("Hotel1Cleaner0");
            gm->Model->SaveProgress(10);
        }
        gm->Model->MoorvaleCash() = 1000;
        const int price = c.hire ? 60 : 80;
        int paid = 0;
        if (c.what == 2) {
            // A kill in the pause leaves what the store holds then: the price paid, the hire or
            // level not yet written.
            gm->Model->MoorvaleCash() = 1000 - price;
            gm->Model->Save();
            PurchaseProgress::SaveRemaining(*gm->Model, "Hotel1Cleaner0", 0);
            paid = price;
            Start(0);
            Build();
            Run(0.5);
        } else if (c.inFull) {
            Build();
            // Every step but the pause: stop on the frame the price reaches 0.
            for (int i = 0;
                 i < 400 && (c.hire ? cleaner->Model.PricePurchase : cleaner->Model.PriceUpdate) > 0; ++i)
                cleaner->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
            ASSERT_TRUE(cleaner->Offer()->IsPending());
            paid = price;
        } else {
            Build();
            cleaner->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
            cleaner->ItemBuyUpdate()->FirePlayerOnItem(0.25f);
            paid = 1000 - gm->Model->Cash;
            ASSERT_GT(paid, 0);
            ASSERT_LT(paid, price);
        }
        EXPECT_EQ(gm->Model->Cash, 1000 - paid);
        if (c.what == 0) {
            Dirty(0, {0, 0, 3});
            Run(1);
        } else if (c.what == 1) {
            Restart();
        }
        EXPECT_EQ(gm->Model->Cash, 1000 - paid);
        if (c.inFull) {
            EXPECT_TRUE(cleaner->Model.IsPurchased);
            EXPECT_EQ(cleaner->Model.Lvl, c.hire ? 0 : 1);
            EXPECT_FALSE(cleaner->Offer()->IsPending());
            EXPECT_TRUE(gm->Model->LoadPlacePurchaseProgress("Hotel1Cleaner0").empty());
        } else {
            EXPECT_EQ(cleaner->Model.Lvl, 0);
            EXPECT_EQ(cleaner->Model.PriceUpdate, price - paid);
        }
    }
}

TEST_F(CleanerTest, TheStaffSpeedBuffDoublesItsWalkAndShowsOnItUntilTheBuffEnds) {
    gm->Model->SavePlaceIsPurchased("Hotel1Cleaner0");
    Build();
    utility = std::make_unique<UtilityController>(nullptr, *context);
    gm->Utility = utility.get();
    EXPECT_FLOAT_EQ(cleaner->GetSpeedBuffCheck(), 2.0f);

    utility->RemainBuffSpeedStaffTime = 2;
    utility->GetBuffedSpeedStaff();
    EXPECT_FLOAT_EQ(cleaner->GetSpeedBuffCheck(), 4.0f);
    EXPECT_TRUE(cleaner->UnitView()->IsBuffSpeedEffectShown());
    // An idle cleaner skips the spot that woke it: the second one sends it to the first.
    Dirty(0, {0, 0, 6});
    Dirty(1, {0, 0, -6});
    ASSERT_TRUE(In<CleanerWalkToItemState>());
    EXPECT_FLOAT_EQ(cleaner->UnitView()->Agent()->speed, 4.0f);

    // Two seconds of buff last three countdown ticks.
    for (int tick = 0; tick < 2; ++tick) {
        utility->BuffSpeedStaffCountDown();
        EXPECT_FLOAT_EQ(cleaner->GetSpeedBuffCheck(), 4.0f);
    }
    utility->BuffSpeedStaffCountDown();
    EXPECT_FLOAT_EQ(cleaner->GetSpeedBuffCheck(), 2.0f);
    EXPECT_FALSE(cleaner->UnitView()->IsBuffSpeedEffectShown());
    gm->Utility = nullptr;
}

// Between two rooms a cleaner may doze off (only with the remote switch on); woken, it walks home
// and takes up the room it left, never falling asleep on the first job after waking.
TEST_F(CleanerTest, DozesOffOnItsWayToAnotherRoomUntilWokenThenCleansIt) {
    enum class Wake { Player, WakeAll, None };
    struct Case {
        const char* name;
        bool remoteOn;
        Wake wake;
    } cases[] = {
        {"woken by the player on the spot", true, Wake::Player},
        {"woken by the wake-all button", true, Wake::WakeAll},
        {"built-in values: never sleeps", false, Wake::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        gm->Model->SavePlaceIsPurchased("Hotel1Cleaner0");
        if (c.remoteOn) RemoteSleep(100);
        Wire();
        int cleaned[2] = {0, 0};
        for (int i = 0; i < 2; ++i)
            rooms[i]->Items().front().get()->ITEM_FINISHED() +=
                Platform::Delegate<void(ItemController*)>([&cleaned, i](ItemController*) { ++cleaned[i]; });
        // The first job after hiring: no sleep.
        Dirty(0, {2, 0, 0});
        Build();
        Run(4);
        ASSERT_EQ(cleaned[0], 1);
        EXPECT_EQ(cleaner->PrevRoomCleaned, 1);

        // Idle at its post, it takes the new spot up with the next spot that comes up anywhere.
        ItemController* second = Dirty(1, {-2, 0, 4});
        ItemController elsewhere;
        elsewhere.Type = ItemType::CashPile;
        gm->AddItem(&elsewhere);
        Run(4);
        if (c.wake == Wake::None) {
            EXPECT_EQ(cleaned[1], 1);
            continue;
        }
        ASSERT_TRUE(In<CleanerSleepState>());
        EXPECT_EQ(cleaned[1], 0);
        const Vector3 sleepAt = view->SleepPosition()->position();
        EXPECT_LT(Vector3::Distance(cleaner->GetPosition(), sleepAt), 0.3f);
        EXPECT_TRUE(cleaner->UnitView()->IsSleepEffectShown());
        auto* wake = cleaner->ItemWakeUpStaff();
        EXPECT_TRUE(Registered(wake));
        EXPECT_FLOAT_EQ(wake->Model().Duration, 2.0f);
        EXPECT_LT(Vector3::Distance(wake->GetPosition(), cleaner->GetPosition()), 0.1f) << "beside him";
        EXPECT_TRUE(gm->CheckNumberOfSleepingStaff() == false) << "one sleeper: no wake-all button";
        EXPECT_TRUE(Registered(second)) << "the room still waits";

        // The spot at his post is bound to its view: the bar over it shows the two seconds.
        ASSERT_EQ(wake->View(), view->ItemWakeUpStaffView());
        ASSERT_TRUE(wake->View()->gameObject()->activeSelf());
        FillBarView* bar = wake->View()->FillBar();
        ASSERT_TRUE(bar && bar->Holder());
        EXPECT_TRUE(bar->Holder()->activeSelf());
        if (c.wake == Wake::Player)
            EXPECT_GT(LevelTest::StandOnSpotWatchingItsBar(
                          *wake, *bar, [&] { wake->FireItemFinishedByPlayer(); }, [&] { Run(1.0 / 60); }),
                      0);
        else
            gm->FirePlayerTryWakeAllStaff();
        EXPECT_FALSE(wake->View()->gameObject()->activeSelf()) << "the spot goes with his sleep";
        EXPECT_FALSE(Registered(wake));
        EXPECT_FALSE(cleaner->UnitView()->IsSleepEffectShown());
        EXPECT_EQ(cleaner->PrevRoomCleaned, -1);
        if (c.wake == Wake::WakeAll) {
            EXPECT_FLOAT_EQ(wake->Model().DurationNominal, 0.0f);
        }
        Run(6);
        EXPECT_EQ(cleaned[1], 1);
        EXPECT_FALSE(In<CleanerSleepState>());
    }
}

}  // namespace
