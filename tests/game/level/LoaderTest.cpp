// Loaders from the real template, driven by the real supply module: the whole road of an order and
// the ways it goes wrong (each ending with the loader back in service), walking the level's grid,
// dozing off on the way and resuming the order when woken, and upgrades kept across a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/core/config/FirebaseManager.h"
#include "game/level/characters/UtilityModule.h"
#include "game/level/characters/supplies/LoaderStates.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/navigation/NavGrid.h"
#include "tests/game/core/config/ScriptedRemoteConfig.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/SpotCountdown.h"
#include "tests/game/level/StandInPlayer.h"
#include "tests/game/level/SupplyRoomSupport.h"

using namespace Game::Level;
using Kind = Game::Config::InventoryType;
using Platform::Vector3;

namespace {

// A cabin of a bought place that used up its supply and asks for one more.
using Cabin = LevelTest::WaitingSpot;

class LoaderTest : public LevelTest::LevelFixture {
public:  // the cases' checks below read the fixture
    void SetUp() override {
        Platform::Application::ResetForTests();
        Platform::Clock::UseVirtual(true);
        Platform::Clock::SetVirtual(0.0);
        Brisko::Analytics::FirebaseManager::Instance().ResetForTests();
        LevelFixture::SetUp();
        const auto supplies = LevelTest::CreateSupplyRoom();
        root = supplies.root;
        moduleView = supplies.moduleView;
        room = supplies.room;
        AddSupplySpot(ItemType::GetInventory, Kind::ToiletPaper, {0, 0, 0});
        AddSupplySpot(ItemType::GetInventory, Kind::Tea, {4, 0, 0});  // a spot whose kind has no pool
        LevelTest::AddSupplyPool(moduleView, Kind::ToiletPaper);
        moduleView->SetUtilityView(room);
        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Loader0");
        ASSERT_TRUE(tmpl);
        auto* go = Platform::Object::Instantiate(*tmpl, root->transform());
        go->transform()->SetPosition({0, 0, -6});
        view = go->GetComponent<LoaderView>();
        ASSERT_TRUE(view);
    }
    void AddSupplySpot(ItemType type, Kind kind, Vector3 at) {
        LevelTest::AddSupplySpot(room, type, kind, at);
    }
    void StartModule() {
        config.UtilityItemRadius = 0.5f;
        config.DefaultDistanceTarget = 0.2f;
        gm->Player.SetBuffs(&player);
        LevelTest::OpenFirstArea(*gm, area1);
        module = std::make_unique<UtilityModule>(moduleView);
        Injection::Injector injector(*context);
        injector.Inject(module.get());
        module->Initialize();
        ASSERT_EQ(module->Staff().size(), 1u);
    }
    // Leaves the level and loads it again from the same store.
    void Restart() {
        module->Dispose();
        module.reset();
        Start(0);
        StartModule();
    }
    void TearDown() override {
        Platform::NavGrid::SetCurrent(nullptr);
        if (module) module->Dispose();
        module.reset();
        if (gm) gm->Areas.clear();
        Brisko::Analytics::FirebaseManager::Instance().ResetForTests();
        Platform::Application::ResetForTests();
        LevelFixture::TearDown();
    }
    LoaderController* Loader() const { return module->Staff().front().get(); }
    Game::GameManager& Gm() const { return *gm; }
    void Run(double seconds, const std::function<void()>& everyFrame = {}) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Platform::Application::Step();
            Frame();
            if (everyFrame) everyFrame();
        }
    }
    template <class S>
    S* In() const {
        return dynamic_cast<S*>(Loader()->CurrentState());
    }
    bool Registered(const ItemController* spot) const {
        const auto& items = gm->Items();
        return std::find(items.begin(), items.end(), spot) != items.end();
    }
    bool Free() const {
        const auto& free = module->StaffAvailable();
        return std::find(free.begin(), free.end(), Loader()) != free.end();
    }
    size_t Holding() const {
        auto it = module->StaffAvailableWithInventory().find(Loader());
        return it == module->StaffAvailableWithInventory().end() ? 0 : it->second.size();
    }
    bool AtHome() const {
        return Vector3::Distance(Loader()->GetPosition(), Loader()->InitialPosition()) < 0.3f;
    }
    void RemoteSleep() {
        remote = std::make_shared<TestSupport::ScriptedRemoteConfig>();
        remote->remote = {{"staff_sleep_unlock", 1}, {"staff_sleepchance", 100}};
        Brisko::Analytics::FirebaseManager::Instance().SetService(remote);
        Brisko::Analytics::FirebaseManager::Instance().Init();
        ASSERT_TRUE(Brisko::Analytics::FirebaseManager::IsRemoteConfigAvailable.load());
        gm->Model->SaveProgress(5);
    }

    LevelTest::StandInPlayer player{{100, 0, 100}};
    AreaController area1;
    Platform::GameObject* root = nullptr;
    UtilityModuleView* moduleView = nullptr;
    UtilityView* room = nullptr;
    LoaderView* view = nullptr;
    std::unique_ptr<UtilityModule> module;
    std::shared_ptr<TestSupport::ScriptedRemoteConfig> remote;
};

// One order, from the cabin's call to the loader back on one of the module's lists: the happy road
// and each way it can go wrong. He is never dropped from service.
TEST_F(LoaderTest, EveryOrderEndsWithTheLoaderBackInService) {
    struct Case {
        const char* name;
        Kind kind;                                        // what the cabin asks for
        int carry;                                        // his capacity
        std::function<void(LoaderTest&, Cabin&)> midway;  // after 3 s
        int finished;                                     // the cabin's deliveries
        const char* logged;                               // an error or warning, or none
        std::function<void(LoaderTest&, Cabin&)> check;
    } cases[] = {
        {"a cabin asks for paper", Kind::ToiletPaper, 2, nullptr, 1, nullptr,
         [](LoaderTest& t, Cabin&) {
             EXPECT_EQ(t.Holding(), 1u) << "the second roll stays in his hands, free for the next cabin";
             EXPECT_EQ(t.Loader()->Inventories, 1);
             EXPECT_EQ(t.module->SupplyBooks().taken, 2);
             EXPECT_TRUE(t.AtHome());
             EXPECT_NE(t.In<LoaderIdleState>(), nullptr);
         }},
        {"the supply room has nothing of that kind", Kind::Tea, 2, nullptr, 0, "found no supply",
         [](LoaderTest& t, Cabin&) {
             EXPECT_TRUE(t.Free());
             EXPECT_EQ(t.Loader()->Inventories, 0);
             EXPECT_TRUE(t.AtHome());
         }},
        {"the cabin wants another kind when he arrives", Kind::ToiletPaper, 2,
         [](LoaderTest&, Cabin& cabin) { cabin.spot.InventoryType = Kind::SaunaCoal; }, 0,
         "On Staff Arrive To Item, Staff Inventory Null",
         [](LoaderTest& t, Cabin& cabin) {
             EXPECT_EQ(t.Holding(), 2u) << "he keeps what he carries";
             EXPECT_TRUE(t.Registered(&cabin.spot)) << "the cabin asks again";
         }},
        {"he walks off before his hands are full", Kind::ToiletPaper, 10, nullptr, 1, nullptr,
         [](LoaderTest& t, Cabin&) {
             const auto taken = t.module->SupplyBooks().taken;
             EXPECT_GE(taken, 1);
             EXPECT_LT(taken, 10) << "the chain ends once he has left the supply room";
             EXPECT_EQ(t.module->SupplyBooks().used + static_cast<int64_t>(t.Holding()), taken);
         }},
        {"the level is unloaded on his way", Kind::ToiletPaper, 2,
         [](LoaderTest& t, Cabin&) { t.module->Dispose(); }, 0, nullptr,
         [](LoaderTest& t, Cabin&) {
             EXPECT_TRUE(t.Gm().Loaders.empty());
             EXPECT_TRUE(t.module->Inventories().empty());
             EXPECT_FALSE(t.Registered(t.Loader()->ItemBuyUpdate()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        LevelTest::LogCapture log;
        gm->Model->SavePlaceIsPurchased("Hotel1Loader0");
        StartModule();
        Loader()->Model.AmountCarry = c.carry;
        ASSERT_TRUE(Free());
        Cabin cabin(c.kind, {0, 0, 8});
        gm->AddItem(&cabin.spot);
        EXPECT_FALSE(Free()) << "sent at once";
        Run(3);
        if (c.midway) c.midway(*this, cabin);
        Run(16);
        EXPECT_EQ(cabin.finished, c.finished);
        if (c.logged) {
            EXPECT_TRUE(log.Has(c.logged));
        } else {
            EXPECT_FALSE(log.Has("[UtilityModule]"));
            EXPECT_FALSE(log.Has("Staff Inventory Null"));
        }
        c.check(*this, cabin);
        gm->RemoveItem(&cabin.spot);
    }
}

TEST_F(LoaderTest, WalksAroundAWallOnTheLevelsGridInsteadOfThroughIt) {
    // Between his post (z -6) and the supply room (z 0) stands a wall with a way round at its end.
    Platform::NavGrid grid(-10, -10, 10, 12, 0.25f);
    grid.AddFloor(-10, -10, 10, 12);
    grid.AddObstacle(-6, -3.5f, 3, -2.5f);
    Platform::NavGrid::SetCurrent(&grid);
    gm->Model->SavePlaceIsPurchased("Hotel1Loader0");
    StartModule();
    Cabin cabin(Kind::ToiletPaper, {0, 0, 8});
    gm->AddItem(&cabin.spot);
    ASSERT_NE(In<LoaderWalkToUtilityState>(), nullptr);
    ASSERT_FALSE(grid.LineIsClear(Loader()->GetPosition(), {0, 0, 0})) << "a straight walk would cross it";
    int offGrid = 0;
    float widest = 0;
    Run(25, [&] {
        const Vector3 p = Loader()->GetPosition();
        if (!grid.IsWalkable(p)) ++offGrid;
        widest = std::max(widest, p.x);
    });
    EXPECT_EQ(offGrid, 0);
    EXPECT_GT(widest, 3.0f) << "he went round the wall's end";
    EXPECT_EQ(cabin.finished, 1);
}

// With the remote switch on he dozes off on his way to the supply room or home (never on his way
// to a cabin), and an order given while he sleeps puts him back to sleep where he stands; woken,
// he goes on with the order he was given last, once.
TEST_F(LoaderTest, DozesOffOnTheWayAndResumesTheLastOrderWhenWoken) {
    gm->Model->SavePlaceIsPurchased("Hotel1Loader0");
    RemoteSleep();
    StartModule();
    Cabin first(Kind::ToiletPaper, {0, 0, 8});
    gm->AddItem(&first.spot);
    auto* walk = In<LoaderWalkToUtilityState>();
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->IsWalkingToSleep());
    Run(6);
    ASSERT_NE(In<LoaderSleepState>(), nullptr);
    EXPECT_TRUE(Loader()->IsSleeping);
    EXPECT_LT(Vector3::Distance(Loader()->GetPosition(), view->SleepPosition()->position()), 0.3f);
    auto* wake = Loader()->ItemWakeUpStaff();
    EXPECT_TRUE(Registered(wake));
    EXPECT_TRUE(Loader()->UnitView()->IsSleepEffectShown());
    Run(3);
    EXPECT_EQ(module->SupplyBooks().taken, 0) << "asleep, he takes nothing";

    // Woken on the spot, the bar over it counting the two seconds: on to the supply room he was
    // sent to, without another sleep on the way.
    ASSERT_EQ(wake->View(), view->ItemWakeUpStaffView());
    FillBarView* bar = wake->View()->FillBar();
    ASSERT_TRUE(bar && bar->Holder());
    EXPECT_GT(LevelTest::StandOnSpotWatchingItsBar(
                  *wake, *bar, [&] { wake->FireItemFinishedByPlayer(); }, [&] { Run(1.0 / 60); }),
              0);
    EXPECT_FALSE(wake->View()->gameObject()->activeSelf());
    EXPECT_FALSE(Loader()->IsSleeping);
    EXPECT_FALSE(Registered(wake));
    walk = In<LoaderWalkToUtilityState>();
    ASSERT_NE(walk, nullptr);
    EXPECT_FALSE(walk->IsWalkingToSleep());
    EXPECT_LT(Vector3::Distance(walk->EndPosition(), {0, 0, 0}), 0.01f) << "the supply room, not his bed";
    Run(12);
    EXPECT_EQ(first.finished, 1);
    EXPECT_EQ(module->SupplyBooks().taken, 2);

    // He carries the second roll home and dozes off on the way; a cabin asking for it meanwhile
    // finds him asleep: he sleeps on where he stands, and woken takes the roll there.
    ASSERT_EQ(Holding(), 1u);
    ASSERT_TRUE(Loader()->IsSleeping || In<LoaderWalkHomeState>());
    Run(6);
    ASSERT_NE(In<LoaderSleepState>(), nullptr);
    const Vector3 lyingAt = Loader()->GetPosition();
    Cabin second(Kind::ToiletPaper, {3, 0, 8});
    gm->AddItem(&second.spot);
    ASSERT_NE(In<LoaderSleepState>(), nullptr);
    EXPECT_TRUE(Registered(wake)) << "the spot is armed again for the new order";
    Run(2);
    EXPECT_LT(Vector3::Distance(Loader()->GetPosition(), lyingAt), 0.01f);
    EXPECT_EQ(second.finished, 0);

    gm->FirePlayerTryWakeAllStaff();
    ASSERT_NE(In<LoaderWalkToItemState>(), nullptr);
    EXPECT_FLOAT_EQ(wake->Model().DurationNominal, 0.0f);
    Run(12);
    EXPECT_EQ(second.finished, 1);
    EXPECT_EQ(first.finished, 1);
    EXPECT_EQ(module->SupplyBooks().taken, 2);
    EXPECT_EQ(module->SupplyBooks().used, 2);
}

// Upgrades come from the world's table (Hotel1: level 1 at progress 11 for 700, carrying 3 at 2.5),
// can be paid while he is out on an order, and are there after a load.
TEST_F(LoaderTest, IsUpgradedWhileOnAnOrderAndKeepsHisLevelAcrossALoad) {
    gm->Model->SavePlaceIsPurchased("Hotel1Loader0");
    StartModule();
    EXPECT_EQ(Loader()->Model.AmountCarry, 2);
    EXPECT_FALSE(Registered(Loader()->ItemBuyUpdate())) << "not due before progress 11";
    gm->Model->MoorvaleCash() = 1000;
    Cabin cabin(Kind::ToiletPaper, {0, 0, 8});
    gm->AddItem(&cabin.spot);
    ASSERT_NE(In<LoaderWalkToUtilityState>(), nullptr);
    gm->Model->SaveProgress(11);
    gm->FireProgressChanged(11);
    EXPECT_TRUE(Registered(Loader()->ItemBuyUpdate()));
    for (int i = 0; i < 400 && Loader()->Model.Lvl == 0; ++i) {
        Loader()->ItemBuyUpdate()->FirePlayerOnItem(1.0f / 60);
        Run(1.0 / 60);
    }
    EXPECT_EQ(Loader()->Model.Lvl, 1);
    EXPECT_EQ(gm->Model->Cash, 300);
    EXPECT_EQ(Loader()->Model.AmountCarry, 3);
    EXPECT_FLOAT_EQ(Loader()->Model.Speed, 2.5f);
    EXPECT_EQ(Loader()->Model.PriceUpdate, 1050);
    Run(14);
    EXPECT_EQ(cabin.finished, 1) << "the order went on through the payment";
    gm->RemoveItem(&cabin.spot);

    Restart();
    EXPECT_TRUE(Loader()->Model.IsPurchased);
    EXPECT_EQ(Loader()->Model.Lvl, 1);
    EXPECT_EQ(Loader()->Model.AmountCarry, 3);
    EXPECT_EQ(gm->Model->Cash, 300);
    EXPECT_TRUE(Free());
}

}  // namespace
