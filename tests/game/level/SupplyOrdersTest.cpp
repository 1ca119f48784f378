// Supplies from the supply room to the places: what the player takes and carries, where it goes, and
// the loaders' orders, including the ones that go wrong (nothing to take, nothing to deliver, a
// place not bought) without dropping a loader from service.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/level/characters/UtilityModule.h"
#include "game/level/characters/supplies/LoaderStates.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/places/stations/RestaurantController.h"
#include "game/level/places/stations/ToiletController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/StandInPlayer.h"
#include "tests/game/level/SupplyRoomSupport.h"

using namespace Game::Level;
using Kind = Game::Config::InventoryType;
using Platform::Vector3;

namespace {

// A cabin that used up its supply and asks for one more.
using Cabin = LevelTest::WaitingSpot;

class SupplyOrdersTest : public LevelTest::LevelFixture {
protected:
    // The engine is reset and the virtual clock set to zero before the base fixture builds the
    // level, so nothing in these tests depends on real time or on what an earlier test left
    // running.
    void SetUp() override {
        Platform::Application::ResetForTests();
        Platform::Clock::UseVirtual(true);
        Platform::Clock::SetVirtual(0.0);
        LevelFixture::SetUp();
        // The spots below lie 2 apart along x with a reach of 0.5, so the player stands on one of
        // them at most: at x = 0.3 he is 0.3 from the paper and 1.7 from the coal.
        config.UtilityItemRadius = 0.5f;
        config.PlayerInventoriesMax = 3;
        config.DefaultDistanceTarget = 0.2f;
        gm->Player.SetBuffs(&player);
        LevelTest::OpenFirstArea(*gm, area1);

        const auto supplies = LevelTest::CreateSupplyRoom();
        root = supplies.root;
        moduleView = supplies.moduleView;
        room = supplies.room;
        AddSupplySpot(ItemType::GetInventory, Kind::ToiletPaper, {0, 0, 0});
        AddSupplySpot(ItemType::GetInventory, Kind::SaunaCoal, {2, 0, 0});
        AddSupplySpot(ItemType::GetInventory, Kind::Tea, {4, 0, 0});  // a spot whose kind has no pool
        AddSupplySpot(ItemType::DropInventory, Kind::None, {6, 0, 0});
        AddSupplySpot(ItemType::GetInventory, Kind::Sushi, {8, 0, 0});
        // Sushi, paper and coal can really be handed out. Tea is left out on purpose, which gives
        // the tests a spot that a loader can be sent to in vain.
        for (Kind kind : {Kind::ToiletPaper, Kind::SaunaCoal, Kind::Sushi})
            LevelTest::AddSupplyPool(moduleView, kind);
        moduleView->SetUtilityView(room);
    }
    void AddSupplySpot(ItemType type, Kind kind, Vector3 at) {
        LevelTest::AddSupplySpot(room, type, kind, at);
    }
    // Only prepares the scene object and the saved purchase; the controller does not exist until
    // StartModule has run, which is why the result is null and tests go through Loader() instead.
    // The save key is that of the first loader, and each test adds one at most.
    LoaderController* AddLoader(int capacity, bool bought = true) {
        auto* go = Platform::GameObject::Create("Loader");
        go->transform()->SetParent(root->transform());
        go->transform()->SetPosition({0, 0, -6});
        go->AddComponent<LoaderView>();
        capacities.push_back(capacity);
        // Has to be saved before the module starts if the loader is to begin in service. Without
        // it he starts unhired and is absent from StaffAvailable.
        if (bought) gm->Model->SavePlaceIsPurchased("Hotel1Loader0");
        return nullptr;
    }
    // Injection comes between construction and Initialize, since Initialize needs the level's
    // services. Carrying capacity and speed are written afterwards, so that the test's figures
    // replace whatever the loader was set up with.
    void StartModule() {
        module = std::make_unique<UtilityModule>(moduleView);
        Injection::Injector injector(*context);
        injector.Inject(module.get());
        module->Initialize();
        // Capacities are matched to the staff by index, in the order of the AddLoader calls; the
        // double bound lets a test without loaders pass straight through.
        for (size_t i = 0; i < module->Staff().size() && i < capacities.size(); ++i) {
            module->Staff()[i]->Model.AmountCarry = capacities[i];
            module->Staff()[i]->Model.Speed = 2;
        }
    }
    LoaderController* Loader() const { return module->Staff().front().get(); }
    // What a bought toilet does for the player: shows its supply spot in the room.
    void ShowPaperSpot() { module->Utility()->FirstItem(Kind::ToiletPaper)->gameObject()->SetActive(true); }
    // Plays whole frames of a sixtieth of a second, the engine's step first and then the level's
    // frame. Run(1.0 / 60) is exactly one frame, and a time that is no multiple of a frame is
    // rounded up.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Platform::Application::Step();
            Frame();
        }
    }
    void TearDown() override {
        // A test that stops before StartModule has no module, hence the check. The module is
        // disposed and released while gm and the room still exist, and gm's list of areas is
        // emptied while area1, a member of this fixture, is still alive.
        if (module) module->Dispose();
        module.reset();
        gm->Areas.clear();
        Platform::Application::ResetForTests();
        LevelFixture::TearDown();
    }

    // He starts about 141 units from the room, out of reach of every spot, so that only tests that
    // move him have him take anything.
    LevelTest::StandInPlayer player{{100, 0, 100}};
    AreaController area1;
    Platform::GameObject* root = nullptr;
    UtilityModuleView* moduleView = nullptr;
    UtilityView* room = nullptr;
    // Holds the capacity given to AddLoader until StartModule has a controller to give it to.
    std::vector<int> capacities;
    std::unique_ptr<UtilityModule> module;
};

// The loader's way is 6 units to the room, 8 on to the cabin and 14 back, 28 in all. At speed 2
// that is about 14 seconds, and the 16 played leave a margin for picking up.
TEST_F(SupplyOrdersTest, ALoaderFetchesUpToHisCapacityDeliversOneAndTakesTheRestHome) {
    AddLoader(3);
    StartModule();
    ASSERT_EQ(module->StaffAvailable().size(), 1u);
    Cabin cabin(Kind::ToiletPaper, {0, 0, 8});
    gm->AddItem(&cabin.spot);
    // No frame has passed yet: the order is given inside AddItem, and the loader leaves the free
    // list at once.
    EXPECT_TRUE(module->StaffAvailable().empty());
    Run(16);
    EXPECT_EQ(cabin.finished, 1);
    EXPECT_EQ(module->SupplyBooks().used, 1);
    // He took three while he stood at the room and keeps two at home, free for the next cabin.
    EXPECT_EQ(module->SupplyBooks().taken, 3);
    // Free loaders stand in two lists, with and without items in hand. He comes home with two
    // rolls, so he is looked for in the second.
    ASSERT_EQ(module->StaffAvailableWithInventory().count(Loader()), 1u);
    EXPECT_EQ(module->StaffAvailableWithInventory().at(Loader()).size(), 2u);
    EXPECT_EQ(Loader()->Inventories, 2);
    // A walk ends within DefaultDistanceTarget, 0.2, of its goal, so he is not expected exactly on
    // his starting point; 0.3 leaves a little slack.
    EXPECT_LT(Vector3::Distance(Loader()->GetPosition(), Loader()->InitialPosition()), 0.3f);

    // The next cabin is served from his hands, without a trip to the room.
    Cabin second(Kind::ToiletPaper, {3, 0, 8});
    // The count of items taken has to stay at 3, which proves that the roll came out of his hands.
    gm->AddItem(&second.spot);
    Run(12);
    EXPECT_EQ(second.finished, 1);
    EXPECT_EQ(module->SupplyBooks().taken, 3);
    // The books' invariant while nothing has been thrown away: 2 rolls used and 1 still held make
    // the 3 taken.
    EXPECT_EQ(module->SupplyBooks().used + static_cast<int64_t>(module->Inventories().size()),
              module->SupplyBooks().taken);
}

// The large capacity keeps him from ever filling up, so leaving is the only thing that can end the
// chain. He needs about 3 seconds to reach the room and some 10 more to the cabin 20 units off, so
// both checks, at 4 and 6 seconds, fall before any delivery.
TEST_F(SupplyOrdersTest, ThePickUpChainEndsWhenTheLoaderWalksOffWithRoomLeftInHisHands) {
    AddLoader(10);
    StartModule();
    Cabin cabin(Kind::ToiletPaper, {0, 0, 20});
    gm->AddItem(&cabin.spot);
    Run(4);
    // The exact number depends on how long he stands at the room, so it is only bounded: at least
    // one, and fewer than his 10. What matters is that it no longer grows.
    const auto taken = module->SupplyBooks().taken;
    EXPECT_GE(taken, 1);
    EXPECT_LT(taken, 10);
    Run(2);
    EXPECT_EQ(module->SupplyBooks().taken, taken) << "nothing more flies to him once he has left";
}

// The failed order must end with the loader back in the list of those without items. The sauna
// order that follows shows that he really works again and is not merely listed.
TEST_F(SupplyOrdersTest, AnOrderWithNothingToTakeIsLoggedAndTheLoaderStaysInService) {
    LevelTest::LogCapture log;
    AddLoader(2);
    StartModule();
    Cabin tea(Kind::Tea, {0, 0, 8});  // the room has a tea spot, but no tea to hand out
    gm->AddItem(&tea.spot);
    Run(6);
    EXPECT_TRUE(log.Has("found no supply"));
    ASSERT_EQ(module->StaffAvailable().size(), 1u);
    EXPECT_EQ(module->StaffAvailable().front(), Loader());

    // The tea job is taken off the register first, so that it cannot claim him again before the
    // sauna's order comes in.
    gm->RemoveItem(&tea.spot);
    Cabin sauna(Kind::SaunaCoal, {2, 0, 8});
    gm->AddItem(&sauna.spot);
    Run(12);
    EXPECT_EQ(sauna.finished, 1);
}

// The request is changed while he is under way. After 4 seconds he has left the room with his
// roll, and the cabin is still some 3 seconds ahead; the 6 seconds that follow cover his arrival
// and the mismatch.
TEST_F(SupplyOrdersTest, ArrivingWithoutTheRightItemIsLoggedAndHeKeepsHisItemsInService) {
    LevelTest::LogCapture log;
    AddLoader(1);
    StartModule();
    Cabin cabin(Kind::ToiletPaper, {0, 0, 8});
    gm->AddItem(&cabin.spot);
    Run(4);
    // Guards the timing: if he had not yet picked up, or had already delivered, changing the
    // request would test something else.
    ASSERT_EQ(module->StaffWalkWithInventory().count(Loader()), 1u);
    cabin.spot.InventoryType = Kind::SaunaCoal;  // the cabin now wants something he does not hold
    Run(6);
    EXPECT_TRUE(log.Has("On Staff Arrive To Item, Staff Inventory Null"));
    EXPECT_EQ(cabin.finished, 0);
    // The undelivered roll is neither lost nor booked as used: he is free again and still holds
    // it, ready for a cabin that wants paper.
    ASSERT_EQ(module->StaffAvailableWithInventory().count(Loader()), 1u);
    EXPECT_EQ(module->StaffAvailableWithInventory().at(Loader()).size(), 1u);
    // The cabin asks again and stays on the register for whoever can serve it.
    const auto& items = gm->Items();
    EXPECT_NE(std::find(items.begin(), items.end(), &cabin.spot), items.end());
}

// Both ways of supplying are tried on the same cabin, first the loader's order and then the
// player's hand-over, and the books must show no item used by either.
TEST_F(SupplyOrdersTest, SpotsOfPlacesNotBoughtAreNeverSuppliedByStaffOrThePlayer) {
    AddLoader(2);
    StartModule();
    Cabin cabin(Kind::ToiletPaper, {0, 0, 8});
    // Cleared before AddItem, because a loader is given his order during that very call.
    cabin.place.IsPurchased = false;
    gm->AddItem(&cabin.spot);
    EXPECT_EQ(module->StaffAvailable().size(), 1u);
    EXPECT_EQ(gm->FindUsedItemWithTypeLoader(0, ItemType::DropInventoryToilet, -1), nullptr);
    Run(3);
    EXPECT_EQ(module->SupplyBooks().taken, 0);

    ShowPaperSpot();
    player.position = {0, 0, 0};
    Run(1);
    // The player must hold paper by now; with empty hands the refusal below would prove nothing
    // about the purchase.
    ASSERT_FALSE(module->PlayerInventories().empty());
    module->HandleInventoryPlayer(&cabin.spot, Kind::ToiletPaper, cabin.spot.GetPosition());
    Run(1);
    EXPECT_EQ(cabin.finished, 0);
    EXPECT_EQ(module->SupplyBooks().used, 0);
}

// The first roll comes on arrival and the next half a second later, so 0.6 seconds give two. Three
// more seconds would be enough for six, but PlayerInventoriesMax stops him at three.
TEST_F(SupplyOrdersTest, ThePlayerTakesOneItemEveryHalfSecondUpToHisCapacityAndTheModelMirrorsHisHands) {
    StartModule();
    ShowPaperSpot();
    player.position = {0.3f, 0, 0};
    Run(0.6);
    EXPECT_EQ(module->PlayerInventories().size(), 2u);
    Run(3);
    EXPECT_EQ(module->PlayerInventories().size(), 3u);
    EXPECT_EQ(gm->Model->InventoryTypes, (std::vector<Kind>(3, Kind::ToiletPaper)));

    // Delivering one, then throwing the rest away at the disposal spot.
    Cabin cabin(Kind::ToiletPaper, {0, 0, 8});
    // He steps away before delivering: a free hand at the paper spot would be filled again and
    // spoil the counts.
    player.position = {100, 0, 100};
    module->HandleInventoryPlayer(&cabin.spot, Kind::ToiletPaper, cabin.spot.GetPosition());
    // He holds no coal, so this call must change nothing; it is why one use is expected below and
    // not two.
    module->HandleInventoryPlayer(&cabin.spot, Kind::SaunaCoal, cabin.spot.GetPosition());
    Run(0.5);
    EXPECT_EQ(cabin.finished, 1);
    EXPECT_EQ(gm->Model->InventoryTypes.size(), 2u);
    player.position = {6, 0, 0};
    Run(2);
    EXPECT_TRUE(module->PlayerInventories().empty());
    EXPECT_TRUE(gm->Model->InventoryTypes.empty());
    const auto& books = module->SupplyBooks();
    // Every item is accounted for: 3 taken are 1 used and 2 disposed of, which leaves none in
    // existence.
    EXPECT_EQ(books.taken, 3);
    EXPECT_EQ(books.used, 1);
    EXPECT_EQ(books.disposed, 2);
    EXPECT_TRUE(module->Inventories().empty());
}

// The pick-up spot is switched on while the room is hidden, and the player stands on it
// throughout. Only the area's purchase changes between the two halves, so the hidden room alone is
// what held the items back.
TEST_F(SupplyOrdersTest, AHiddenSupplyRoomHandsOutNothingAndShowsWhenItsAreaIsBought) {
    area1.Model.IsPurchased = false;
    gm->InvalidateCaches();
    StartModule();
    EXPECT_FALSE(module->Utility()->IsShown());
    ShowPaperSpot();
    player.position = {0.3f, 0, 0};
    Run(1);
    EXPECT_TRUE(module->PlayerInventories().empty());
    area1.Model.IsPurchased = true;
    // The caches are dropped before the event goes out, so that its listeners already find the
    // area bought when they ask gm.
    gm->InvalidateCaches();
    gm->FireAreaPurchased(&area1);
    EXPECT_TRUE(module->Utility()->IsShown());
    Run(1);
    EXPECT_FALSE(module->PlayerInventories().empty());
}

// The supply room's walls follow the world's level: while it is hidden, the walls standing in its
// place; once bought, those go and its outer walls show, each with the mesh of the level reached.
TEST_F(SupplyOrdersTest, TheSupplyRoomsWallsFollowTheWorldsLevelHiddenThenBought) {
    using J = nlohmann::json;
    // Three meshes, one per level, under a ConstructionItemView.
    auto walls = [](const char* name, int id) {
        // Ids are counted from the base: the node takes id, its component id + 1 and the three
        // meshes id + 2 to id + 4. Base 20 thus uses 20 to 24 and base 40 uses 40 to 44; a new
        // block needs a range of its own, because references are resolved by id.
        J meshes = J::array(), refs = J::array();
        for (int i = 0; i < 3; ++i) {
            meshes.push_back({{"name", "Lvl" + std::to_string(i + 1)}, {"id", id + 2 + i}});
            refs.push_back({{"ref", id + 2 + i}});
        }
        return J{{"name", name},
                 {"id", id},
                 {"components",
                  J::array({J{
                      {"type", "ConstructionItemView"}, {"id", id + 1}, {"fields", {{"_meshes", refs}}}}})},
                 {"children", meshes}};
    };
    // The two references differ in kind: 21 is the view component of the outer walls, whereas 30
    // is the plain object that holds the hidden ones. Area 1 ties the room to area1, whose
    // purchase decides which set is shown.
    const J tpl = {
        {"root",
         {{"name", "WalledRoom"},
          {"id", 1},
          {"components", J::array({J{{"type", "UtilityView"},
                                     {"fields",
                                      {{"_config", {{"Area", 1}, {"TargetPurchaseProgress", 0}}},
                                       {"_outsideWalls", {{"ref", 21}}},
                                       {"_wallsHiddenStateHolder", {{"ref", 30}}}}}}})},
          {"children", J::array({walls("Outside", 20), J{{"name", "HiddenWalls"},
                                                         {"id", 30},
                                                         {"children", J::array({walls("Wall", 40)})}}})}}}};
    auto* walled =
        Platform::Object::Instantiate(*Platform::Template::FromJson(tpl, "WalledRoom"), root->transform())
            ->GetComponent<UtilityView>();
    ASSERT_NE(walled, nullptr);
    // Replaces the room from SetUp, and has to come before StartModule, which works with the view
    // set at that moment.
    moduleView->SetUtilityView(walled);
    // Gives one digit for each mesh in order of level, so "010" means that only Lvl2 is on. It
    // reads the mesh's own switch, so a parent that is switched off would not show up here.
    auto shown = [&](const char* path) {
        std::string out;
        for (int i = 1; i <= 3; ++i)
            out += walled->transform()
                           ->Find(std::string(path) + "/Lvl" + std::to_string(i))
                           ->gameObject()
                           ->activeSelf()
                       ? '1'
                       : '0';
        return out;
    };
    area1.Model.IsPurchased = false;
    gm->InvalidateCaches();
    gm->Model->SaveLvl(2);
    StartModule();
    ASSERT_FALSE(module->Utility()->IsShown());
    EXPECT_EQ(shown("HiddenWalls/Wall"), "010") << "the hidden walls at level 2";
    gm->Model->SaveLvl(3);
    gm->FireLevelChanged(3);
    EXPECT_EQ(shown("HiddenWalls/Wall"), "001");

    area1.Model.IsPurchased = true;
    gm->InvalidateCaches();
    gm->FireAreaPurchased(&area1);
    ASSERT_TRUE(module->Utility()->IsShown());
    EXPECT_EQ(shown("HiddenWalls/Wall"), "000") << "the walls of the hidden room go";
    EXPECT_EQ(shown("Outside"), "001") << "the outer walls at level 3";
    gm->FireLevelChanged(5);
    EXPECT_EQ(shown("Outside"), "001") << "a level past the last mesh keeps the last";
}

// The countdown is called directly, so no time has to pass. From 3 the ticks report 2, 1 and 0,
// yet the multiplier outlasts the report of 0 and a fourth tick is needed to end it. The limit of
// 10 keeps a buff that never ends from hanging the test.
TEST_F(SupplyOrdersTest, AStaffSpeedBuffOfNSecondsLastsNPlusOneTicks) {
    StartModule();
    auto* utility = module->Utility();
    std::vector<int> shown;
    utility->TIMER_BUFF_SPEED_STAFF() += Platform::Delegate<void(int)>([&](int s) { shown.push_back(s); });
    utility->RemainBuffSpeedStaffTime = 3;
    utility->GetBuffedSpeedStaff();
    int ticks = 0;
    while (utility->BuffSpeedStaffMultiplier() > 1 && ticks < 10) {
        module->BuffSpeedStaffTimerCountDown();
        ++ticks;
    }
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));
}

// A loader already bought is listed when the module starts, so the call made by hand here is the
// second report. Both the free list and gm's own list of loaders must stay at one entry.
TEST_F(SupplyOrdersTest, AHireReportedTwiceIsWarnedAndListsTheLoaderOnce) {
    LevelTest::LogCapture log;
    AddLoader(1);
    StartModule();
    module->OnLoaderPurchased(Loader());
    EXPECT_TRUE(log.Has("Trying to add existing Staff"));
    EXPECT_EQ(module->StaffAvailable().size(), 1u);
    EXPECT_EQ(gm->Loaders.size(), 1u);
}

TEST_F(SupplyOrdersTest, ALoaderNotYetHiredIsBoughtOnHisSpotAndThenGoesToWork) {
    AddLoader(1, false);
    StartModule();
    EXPECT_TRUE(module->StaffAvailable().empty());
    // Only now does the unhired loader put himself up for sale; the state check makes sure that
    // the payments below reach a loader who is waiting for them.
    gm->FireProgressChanged(100);  // past any hiring target
    ASSERT_NE(dynamic_cast<LoaderReadyToPurchaseState*>(Loader()->CurrentState()), nullptr);
    // The price is set before the first payment, since a payment fixes the size of its steps from
    // the price it begins with.
    Loader()->Model.PricePurchase = 50;
    Cabin cabin(Kind::ToiletPaper, {0, 0, 8});
    gm->AddItem(&cabin.spot);
    // The spot accepts a step about every 0.2 seconds of frame time, so 200 frames, a little over
    // 3 seconds, allow some 16 steps. The bound ends the loop if the purchase never completes.
    for (int i = 0; i < 200 && !Loader()->Model.IsPurchased; ++i) {
        Loader()->ItemBuyUpdate()->FirePlayerOnItem(1.0f / 60);
        Run(1.0 / 60);
    }
    EXPECT_TRUE(Loader()->Model.IsPurchased);
    EXPECT_TRUE(gm->Model->LoadPlaceIsPurchased("Hotel1Loader0"));
    // The level's wallet starts at 100, so the full price of 50 was taken once and no more.
    EXPECT_EQ(gm->Model->Cash, 50);
    // Hired, he takes the cabin that was waiting.
    Run(12);
    EXPECT_EQ(cabin.finished, 1);
}

// The stations ask, the supply module answers from the player's stack: an empty cabin gets one roll
// of its own kind, a table the first dish it still waits for, one item per request.
TEST_F(SupplyOrdersTest, ThePlayersStackRefillsABoughtToiletsCabinAndServesATableDishByDish) {
    config.ToiletVisitsCountMax = 2;
    // Returning the lower bound takes chance out of the order: the table always asks for two sushi
    // and two ramen.
    gm->RandomRange = [](int min, int) { return min; };  // every dish of the table is ordered
    StartModule();
    auto* paperSpot = module->Utility()->FirstItem(Kind::ToiletPaper);
    EXPECT_FALSE(paperSpot->gameObject()->activeSelf()) << "no toilet bought yet";

    Game::Config::ToiletConfig wc;
    wc.Number = 1;
    wc.Area = 1;
    wc.StayFee = 4;
    // Saved before the controller is created, so that the toilet starts out as bought and opens
    // the pick-up spot as it is initialized.
    gm->Model->SavePlaceIsPurchased("Hotel1WC1");
    ToiletController toilet(nullptr, wc, *context, 1);
    toilet.Initialize();
    EXPECT_TRUE(paperSpot->gameObject()->activeSelf()) << "buying a toilet opens its pick-up";
    auto* cabin = toilet.CabinesMap()[0].first;
    ASSERT_FALSE(toilet.CabinesMap()[0].second) << "a cabin never refilled starts empty";

    // At one item every half second, 1.2 seconds are just enough for three: on arrival, at 0.5 and
    // at 1.0.
    player.position = {0.3f, 0, 0};
    Run(1.2);
    ASSERT_EQ(module->PlayerInventories().size(), 3u);
    player.position = {100, 0, 100};
    gm->FirePlayerTryDropInventory(cabin);
    gm->FirePlayerTryDropInventory(cabin);  // asked again while the roll is in the air: nothing more
    Run(0.5);
    EXPECT_TRUE(toilet.CabinesMap()[0].second);
    EXPECT_EQ(cabin->VisitsCount, 0);
    EXPECT_EQ(module->PlayerInventories().size(), 2u);
    EXPECT_EQ(module->SupplyBooks().used, 1);
    EXPECT_EQ(std::find(gm->Items().begin(), gm->Items().end(), cabin), gm->Items().end())
        << "a refilled cabin is no longer a job";

    Game::Config::RestaurantConfig rc;
    rc.Number = 1;
    rc.Area = 1;
    rc.StayFee = 5;
    gm->Model->SavePlaceIsPurchased("Hotel1Restaurant1");
    RestaurantController restaurant(nullptr, rc, *context, 1);
    restaurant.Initialize();
    auto* table = restaurant.TablesMap()[0].first;
    table->FireUnitOrderFood();
    ASSERT_EQ(table->WaitingCount(ItemType::DropInventorySushi), 2);
    ASSERT_EQ(table->WaitingCount(ItemType::DropInventoryRamen), 2);
    // Two paper rolls are in his hands, which shows that a table is served by kind and not with
    // whatever lies on top.
    gm->FirePlayerTryServeFood(table);
    Run(0.5);
    EXPECT_EQ(table->WaitingCount(ItemType::DropInventorySushi), 2) << "he carries no dish yet";

    // The two rolls leave one hand free, so a single sushi is picked up although the time would do
    // for three.
    player.position = {8, 0, 0};
    Run(1.2);
    ASSERT_EQ(module->PlayerInventories().size(), 3u);  // two rolls left and one sushi
    player.position = {100, 0, 100};
    // Three requests meet one sushi: one of them is served and the others find no dish that fits.
    // The pause lets each flight end before the next request.
    for (int i = 0; i < 3; ++i) {
        gm->FirePlayerTryServeFood(table);
        Run(0.5);
    }
    EXPECT_EQ(table->WaitingCount(ItemType::DropInventorySushi), 1) << "one sushi, one dish";
    EXPECT_EQ(table->WaitingCount(ItemType::DropInventoryRamen), 2) << "no ramen in his hands";
    EXPECT_EQ(module->SupplyBooks().used, 2);
    const auto& books = module->SupplyBooks();
    // Across both stations 4 items were taken, 3 rolls and 1 sushi; 2 were used, none disposed of,
    // and 2 rolls remain.
    EXPECT_EQ(books.taken, books.used + books.disposed + static_cast<int64_t>(module->Inventories().size()));
    // The stations are locals, so they are disposed of here, while the module and gm they work
    // with are still running; TearDown comes later.
    restaurant.Dispose();
    toilet.Dispose();
}

}  // namespace

namespace {

// Needs neither room nor module: a single item is driven by the level's frames alone, which lets
// the tests count frames exactly.
class InventoryFlightTest : public LevelTest::LevelFixture {};

// Whoever subscribes to the end of a flight has to answer it, here with Idle. Until then the item
// repeats the event on each frame, so a handler must cope with hearing it more than once.
TEST_F(InventoryFlightTest,
       AFlightEndsOnTheFirstFrameWithinReachAndRepeatsItsEndUntilAnsweredAtTheLatestAfterItsTime) {
    auto* go = Platform::GameObject::Create("Item");
    auto* view = go->AddComponent<InventoryView>();
    InventoryController item(view, Kind::Towel, *context);
    int ends = 0;
    auto count = Platform::Delegate<void(InventoryController*)>([&](InventoryController*) { ++ends; });
    item.ON_FLY_END() += count;

    item.Fly({0.04f, 0, 0}, 0.3f);
    Frame();
    EXPECT_EQ(ends, 1) << "already within 0.05 of the end";
    EXPECT_EQ(view->Position(), (Vector3{0.04f, 0, 0}));
    Frame();
    EXPECT_EQ(ends, 2) << "nobody answered: it says so again";

    // A real flight: linear, taken before the time is added, so it lands on the first frame after 0.3 s.
    ends = 0;
    // It sets out from x = 0.04. Four frames of 0.1 find 0, 0.1, 0.2 and 0.3 seconds elapsed,
    // which puts it near 0, 1, 2 and finally at 3; only the last is within 0.05 of the goal.
    item.Fly({3, 0, 0}, 0.3f);
    int frames = 0;
    while (ends == 0 && frames < 100) {
        Frame(0.1);
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(view->Position(), (Vector3{3, 0, 0}));

    // Idle stops it for good.
    item.Idle();
    ends = 0;
    Frame();
    EXPECT_EQ(ends, 0);
    item.Dispose();
    Platform::Object::DestroyImmediate(go);
}

}  // namespace
