// The service stations without a scene: which station a guest picks, each station's visit and
// refill cycle, the restaurant's orders and the dishes left on its tables, the foot massage's towels
// and seats, the proximity requests, and what happens when a station or a guest goes mid-visit.
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <memory>

#include "game/level/characters/guests/UnitController.h"
#include "game/level/characters/guests/UnitIdleState.h"
#include "game/level/characters/guests/UnitStationRoad.h"
#include "game/level/characters/guests/UnitWalkState.h"
#include "game/level/characters/guests/UnitWalkToCabineState.h"
#include "game/level/characters/guests/UnitWalkToRemoveState.h"
#include "game/level/characters/guests/UnitWalkToRestaurantState.h"
#include "game/level/characters/guests/UnitWalkToSaunaState.h"
#include "game/level/characters/guests/UnitWalkToTowelSate.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/modules/FishFootMassageModule.h"
#include "game/level/places/modules/RestaurantModule.h"
#include "game/level/places/modules/SaunaModule.h"
#include "game/level/places/modules/ToiletModule.h"
#include "game/level/places/stations/FishFootMassageController.h"
#include "game/level/places/stations/RestaurantController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/ToiletController.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/StandInPlayer.h"

using namespace Game::Level;
using Game::Level::Unit::UnitController;
using Game::Level::Unit::UnitStationRoad;
using Platform::PlayerPrefs;

namespace {

// The defaults set the numbers the tests count on: a fee of 4 per visit and a stay of one second,
// so two paid visits leave 8 in the till. The price and progress values only fill the record.
Game::Config::ToiletConfig Cabins(int number, int area, int fee = 4, float stay = 1) {
    Game::Config::ToiletConfig c;
    c.Number = number;
    c.Area = area;
    c.PricePurchase = 300;
    c.PurchaseProgressReward = 1;
    c.StayFee = fee;
    c.StayDuration = stay;
    return c;
}

// Holds the areas, guests and scripted random draws shared by the tests. Each test owns its
// stations through unique_ptr, while the game model's lists hold plain pointers to them. Guests
// belong to the fixture, so they are still there after a test body has ended and its stations are
// gone.
class StationsTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Two visits per refill let a test use up a cabin or a towel shelf with just two guests.
        config.ToiletVisitsCountMax = 2;
        config.FishFootMassageVisitsCountMax = 2;
        config.ToiletItemRadius = 0.5f;
        config.TableItemRadius = 1.5f;
        config.DefaultDistanceTarget = 0.2f;
        // With every chance at zero, a roll passes only on a draw of 0, so the scripted draws
        // alone decide where a guest goes.
        config.ProbabilityGoWCSaunaTearoom = {0, 0, 0};
        config.ProbabilityGoFootmassageRestaurant = {0, 0, 0};
        area1.Number = 1;
        area1.Model.IsPurchased = true;
        area2.Number = 2;
        area2.Model.IsPurchased = true;
        area4.Number = 4;
        area4.Model.IsPurchased = true;
        area7.Number = 7;
        area7.Model.IsPurchased = true;
        gm->Areas = {&area1, &area2, &area4, &area7};
        gm->InvalidateCaches();
        gm->Player.SetBuffs(&player);
        // Replaces chance with a script: each call takes the next value from draws, and an empty
        // script gives min. Max is exclusive, so a draw of 5 in the range 0 to 3 becomes 2. An
        // empty script therefore does not mean failure: a roll from 0 then draws 0 and passes even
        // at 0 %.
        gm->RandomRange = [this](int min, int max) {
            if (draws.empty()) return min;
            const int v = draws.front();
            draws.pop_front();
            return v < max ? v : max - 1;
        };
    }
    void TearDown() override {
        // The guests are destroyed first, and the lists, which hold addresses of fixture members
        // and test locals, are emptied before the base class tears down the model.
        guests.clear();
        for (auto* list : {&gm->Toilets}) list->clear();
        gm->Saunas.clear();
        gm->TeaRooms.clear();
        gm->FishFootMassages.clear();
        gm->Restaurant = nullptr;
        gm->Areas.clear();
        LevelFixture::TearDown();
    }
    // A station saved as bought (or not) and started.
    template <class C, class... A>
    std::unique_ptr<C> Make(bool bought, const std::string& id, A&&... args) {
        // The purchase has to be saved before the station is made, because the station takes its
        // bought state from the saved data. Setting it afterwards would leave the station in its
        // unbought state.
        if (bought) gm->Model->SavePlaceIsPurchased(id);
        auto station = std::make_unique<C>(std::forward<A>(args)...);
        station->Initialize();
        gm->InvalidateCaches();
        return station;
    }
    // The id is fixed, so a second toilet made in the same test shares the saved purchase, visit
    // counts and cash of the first. The area can differ from 1, but the number cannot.
    std::unique_ptr<ToiletController> Toilet(bool bought, int cabins = 2, int area = 1) {
        auto t = Make<ToiletController>(bought, "Hotel1WC1", nullptr, Cabins(1, area), *context, cabins);
        gm->Toilets.push_back(t.get());
        // Make already dropped the caches, but the toilet was not in the list then. A lookup
        // cached in between would miss it.
        gm->InvalidateCaches();
        return t;
    }
    // The returned reference stays valid when more guests are added, because the vector moves only
    // the unique_ptrs and not the guests themselves. Each guest that leaves adds one to removed.
    UnitController& Guest(int area = 1, int roomLvl = 1) {
        auto& g = guests.emplace_back(std::make_unique<UnitController>(nullptr, *context));
        g->Area = area;
        g->RoomLvl = roomLvl;
        g->ON_REMOVE() += [this](UnitController*) { ++removed; };
        return *g;
    }
    // Advances in steps of a sixtieth of a second and rounds up to a whole frame, so the checks
    // leave a margin around each deadline instead of landing exactly on it.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) Frame();
    }
    // Raises the finished event directly, which has the effect of a completed delivery without a
    // loader or a player having to walk there.
    static void Refill(ItemToiletController* cabin) { cabin->FireItemFinished(); }
    // A spot counts as a job while it is in the model's item list. The comparison is by address,
    // so another spot with equal contents does not match.
    bool IsJob(ItemController* spot) const {
        return std::find(gm->Items().begin(), gm->Items().end(), spot) != gm->Items().end();
    }
    template <class S>
    static bool In(const UnitController& g) {
        // The cast also accepts states derived from S, and a guest without a current state gives
        // false instead of failing.
        return dynamic_cast<S*>(g.CurrentState()) != nullptr;
    }

    AreaController area1, area2, area4, area7;
    // Starts far from the stations, so no proximity request is raised until a test moves the
    // player.
    LevelTest::StandInPlayer player{{100, 0, 100}};
    std::deque<int> draws;
    std::vector<std::unique_ptr<UnitController>> guests;
    // Counts over the whole test and is not reset between guests, so checks compare it with the
    // running total.
    int removed = 0;
};

// Takes one cabin through a full cycle: empty at the start, refilled, two visits, empty again,
// refilled again. The second cabin is never refilled and stays in the used list throughout.
TEST_F(StationsTest, AToiletCabinServesItsVisitsPaysEachAndWaitsForPaperInBetween) {
    auto toilet = Toilet(true);
    // Each map entry pairs a spot with its free flag: first is the cabin and second tells whether
    // a guest can take it.
    auto* cabin = toilet->CabinesMap()[0].first;
    EXPECT_EQ(cabin->ID, "Hotel1WC1DropInventoryToilet0");
    EXPECT_EQ(toilet->GetAvailableCabine(), nullptr) << "a cabin never refilled starts empty";
    EXPECT_TRUE(IsJob(cabin)) << "and is a job for the loaders";

    Refill(cabin);
    EXPECT_EQ(toilet->GetAvailableCabine(), cabin);
    EXPECT_FALSE(IsJob(cabin));
    // The default of -1 tells a saved zero from a missing key, so this proves that the refill
    // wrote the count.
    EXPECT_EQ(PlayerPrefs::GetInt("VisitsCountHotel1WC1DropInventoryToilet0", -1), 0);

    for (int visit = 1; visit <= 2; ++visit) {
        auto& guest = Guest();
        ASSERT_TRUE(UnitStationRoad::GoToToilet(guest, *toilet));
        EXPECT_EQ(toilet->GetAvailableCabine(), nullptr) << "taken while the guest walks and sits";
        // Half a second is enough to arrive but falls inside the one-second stay. The further 0.7
        // s below takes the total to 1.2 s, past its end.
        Run(0.5);
        EXPECT_TRUE(In<Unit::UnitInToiletCabineState>(guest));
        EXPECT_EQ(toilet->Model.Cash, (visit - 1) * 4) << "nothing paid before the stay ends";
        Run(0.7);
        EXPECT_EQ(toilet->Model.Cash, visit * 4);
        EXPECT_EQ(PlayerPrefs::GetInt("CashHotel1WC1", -1), visit * 4);
        EXPECT_EQ(cabin->VisitsCount, visit);
        // The guest may still be walking out or may already be gone, depending on the length of
        // the way, so either is accepted.
        EXPECT_TRUE(In<Unit::UnitWalkToRemoveState>(guest) || removed == visit)
            << "a toilet is the last visit";
    }
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(toilet->GetAvailableCabine(), nullptr) << "two visits per roll of paper";
    EXPECT_TRUE(IsJob(cabin));
    // Both cabins are listed: the first has used its two visits and the second was never filled.
    EXPECT_EQ(toilet->GetUsedCabine().size(), 2u);
    Refill(cabin);
    EXPECT_EQ(toilet->GetAvailableCabine(), cabin);
    toilet->Dispose();
}

// Runs a table of cases through the choice of the next place. A passed first roll leads to the
// toilet, or to the sauna if the area has no toilet. A failed roll or a full toilet leads to the
// second roll, and a guest left with nothing walks out.
TEST_F(StationsTest, WhichStationAGuestPicks) {
    // Draws: the first roll, then (if reached) the second. Chances are 0 %: only a draw of 0 passes.
    struct Case {
        const char* what;
        bool toilet, toiletFree, sauna, massage;
        std::deque<int> draws;
        const char* expect;
    };
    const Case cases[] = {
        {"0 % still passes one time in a hundred", true, true, false, false, {0}, "toilet"},
        {"a failed first roll goes to the second", true, true, false, true, {1, 0}, "massage"},
        {"a full toilet skips the sauna for the second roll", true, false, true, true, {0, 0}, "massage"},
        {"the sauna when the area has no toilet", false, false, true, false, {0}, "sauna"},
        {"both rolls failed: out", true, true, true, true, {5, 5}, "out"},
        {"a bought massage without a free towel: out", false, false, false, true, {1, 0}, "massage-full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse the same station ids, so purchases and visit counts saved by one case
        // would otherwise carry over into the next.
        PlayerPrefs::DeleteAll();
        std::unique_ptr<ToiletController> toilet;
        std::unique_ptr<SaunaController> sauna;
        std::unique_ptr<FishFootMassageController> massage;
        if (c.toilet) {
            // The stations stand in area 4, the guest's own area, so a case is decided by
            // purchases, free spots and draws and not by location.
            toilet = Toilet(true, 1, 4);
            if (c.toiletFree) Refill(toilet->CabinesMap()[0].first);
        }
        if (c.sauna) {
            sauna = Make<SaunaController>(true, "Hotel1Sauna1", nullptr, Orl::EntityType::Sauna, Cabins(1, 4),
                                          *context, 1);
            Refill(sauna->CabinesMap()[0].first);
            gm->Saunas.push_back(sauna.get());
        }
        if (c.massage) {
            Game::Config::FishFootMassageConfig m;
            m.Number = 1;
            m.Area = 4;
            massage =
                Make<FishFootMassageController>(true, "Hotel1FishFootMassage1", nullptr, m, *context, 1, 1);
            // Without this refill the massage is bought but its only shelf is empty, which is what
            // the last case needs.
            if (std::string(c.expect) != "massage-full")
                massage->TowelControllerDictionary()[0].first->FireItemFinished();
            gm->FishFootMassages.push_back(massage.get());
        }
        gm->InvalidateCaches();
        // Set only after the stations are built, so nothing drawn during their setup can shift the
        // script. It also replaces any draws the previous case left unused.
        draws = c.draws;
        auto& guest = Guest(4);
        UnitStationRoad::ChooseNextPlace(guest, *gm);
        const std::string expect = c.expect;
        if (expect == "toilet") EXPECT_TRUE(In<Unit::UnitWalkToCabineState>(guest));
        if (expect == "sauna") EXPECT_TRUE(In<Unit::UnitWalkToSaunaState>(guest));
        if (expect == "massage") EXPECT_TRUE(In<Unit::UnitWalkToTowelSate>(guest));
        if (expect == "out" || expect == "massage-full") EXPECT_TRUE(In<Unit::UnitWalkToRemoveState>(guest));
        // The stations die at the end of this pass, so the guests heading for them and the lists
        // pointing at them are cleared first.
        guests.clear();
        gm->Toilets.clear();
        gm->Saunas.clear();
        gm->FishFootMassages.clear();
        gm->InvalidateCaches();
    }
}

// Both draws would pass, so only the missing purchase can keep the guest away. The second half
// checks the same rule for the request for supplies.
TEST_F(StationsTest, AStationNotBoughtIsNeverChosenAndUsesNoSupplies) {
    auto toilet = Toilet(false);
    auto* cabin = toilet->CabinesMap()[0].first;
    draws = {0, 0};
    auto& guest = Guest();
    UnitStationRoad::ChooseNextPlace(guest, *gm);
    EXPECT_TRUE(In<Unit::UnitWalkToRemoveState>(guest)) << "a block not bought is not the area's toilet";

    ToiletModule module(nullptr);
    // The module is made by hand, so its dependencies have to be injected before Initialize is
    // called.
    Injection::Injector(*context).Inject(&module);
    module.Initialize();
    int requests = 0;
    gm->ON_PLAYER_TRY_DROP_INVENTORY() += [&](ItemToiletController*) { ++requests; };
    player.position = cabin->GetPosition();
    // A full second is twice the time an empty cabin of a bought toilet needs to raise a request,
    // so silence here is not just an early look.
    Run(1);
    EXPECT_EQ(requests, 0) << "an empty cabin of a block not bought asks for nothing";
    module.Dispose();
}

// The player stands at x 0.1, which is 0.1 from one cabin and 0.3 from the other. Both are inside
// the radius of 0.5, so the choice between them rests on distance and not on reach.
TEST_F(StationsTest, TheToiletModuleAsksForPaperOnlyAtTheNearestCabinAndOnlyWhenEmpty) {
    auto toilet = Toilet(true);
    auto* near = toilet->CabinesMap()[0].first;
    auto* far = toilet->CabinesMap()[1].first;
    near->Position = {0, 0, 0};
    far->Position = {0.4f, 0, 0};
    ToiletModule module(nullptr);
    Injection::Injector(*context).Inject(&module);
    module.Initialize();
    std::vector<ItemToiletController*> asked;
    gm->ON_PLAYER_TRY_DROP_INVENTORY() += [&](ItemToiletController* c) { asked.push_back(c); };

    player.position = {0.1f, 5, 0};  // height does not count
    Run(0.45);
    EXPECT_TRUE(asked.empty()) << "nothing before 0.5 s have gathered";
    Run(0.1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], near);
    // About 0.85 s have passed in all, and only some 0.35 s since the request. A counter that kept
    // its value would have asked again by now.
    Run(0.3);
    EXPECT_EQ(asked.size(), 1u) << "the counter went back to 0 with the request";

    Refill(near);
    asked.clear();
    // Two seconds would be enough for several requests if the search fell back to the other, still
    // empty cabin.
    Run(2);
    EXPECT_TRUE(asked.empty()) << "the nearest cabin is available: no request, though the other is empty";
    module.Dispose();
    // Disposing the module also empties the model's toilet list, although the toilet itself is
    // still alive here.
    EXPECT_TRUE(gm->Toilets.empty());
}

// Covers three rules: a sauna or tea room counts as bought if the toilet of its number is, the
// module searches both lists as one, and a sauna visit can lead on to the second roll.
TEST_F(StationsTest, SaunasAndTeaRoomsTakeOverTheirToiletsPurchaseAndShowTheirSupplies) {
    gm->Model->SavePlaceIsPurchased("Hotel1WC2");
    auto tea = Make<SaunaController>(false, "Hotel1TeaRoom2", nullptr, Orl::EntityType::TeaRoom, Cabins(2, 1),
                                     *context, 2);
    EXPECT_TRUE(tea->Model.IsPurchased) << "bought with the toilet of the same number";
    // The inherited purchase is also saved under the tea room's own key, not just held in memory.
    EXPECT_EQ(PlayerPrefs::GetInt("IsPurchasedHotel1TeaRoom2", 0), 1);
    EXPECT_EQ(tea->GetCountAvailableCabine(), 0);
    EXPECT_EQ(tea->GetUsedCabine().size(), 2u);

    auto sauna = Make<SaunaController>(true, "Hotel1Sauna1", nullptr, Orl::EntityType::Sauna, Cabins(1, 1),
                                       *context, 1);
    gm->Saunas.push_back(sauna.get());
    gm->TeaRooms.push_back(tea.get());
    // From the origin the distances are 0.3 for the sauna and 0.3 and 0.2 for the two tea room
    // cabins, so the second tea room cabin is nearest.
    sauna->CabinesMap()[0].first->Position = {0, 0, 0.3f};
    tea->CabinesMap()[0].first->Position = {0, 0, -0.3f};
    tea->CabinesMap()[1].first->Position = {0, 0, 0.2f};
    SaunaModule module(nullptr);
    Injection::Injector(*context).Inject(&module);
    module.Initialize();
    EXPECT_EQ(module.FindNearestCabine({0, 0, 0}), tea->CabinesMap()[1].first) << "nearest across both lists";
    // The point is nominally 0.05 from both cabins. As floats, 0.2 and 0.3 both lie slightly above
    // their decimal values, which puts the tea room cabin closer by a hair.
    EXPECT_EQ(module.FindNearestCabine({0, 0, 0.25f}), tea->CabinesMap()[1].first);
    EXPECT_EQ(module.FindNearestCabine({0, 0, 0.6f}), sauna->CabinesMap()[0].first);
    Refill(tea->CabinesMap()[1].first);
    // With the nearest cabin refilled, the sauna and the first tea room cabin are left, both at
    // 0.3. The expected result fixes the tie in favour of the sauna.
    EXPECT_EQ(module.FindNearestCabine({0, 0, 0}), sauna->CabinesMap()[0].first)
        << "an available cabin is never kept, even the nearest";

    // A sauna visit may go on to the second roll.
    Refill(sauna->CabinesMap()[0].first);
    Game::Config::RestaurantConfig r;
    r.Number = 1;
    r.Area = 7;
    auto restaurant = Make<RestaurantController>(true, "Hotel1Restaurant1", nullptr, r, *context, 1);
    gm->Restaurant = restaurant.get();
    auto& guest = Guest(1);
    ASSERT_TRUE(UnitStationRoad::GoToSauna(guest, *sauna));
    // One passing draw for the second roll. No foot massage exists in this test, so the restaurant
    // is the only place it can lead to, even though it lies in area 7 and the guest comes from
    // area 1.
    draws = {0};
    Run(1.5);
    EXPECT_EQ(sauna->Model.Cash, 4);
    EXPECT_TRUE(In<Unit::UnitInRestaurantTableState>(guest))
        << "after the sauna, the second roll: the restaurant";
    module.Dispose();
    restaurant->Dispose();
}

// The purchase comes from the toilet, but the area is still closed. The tea room has to stay
// hidden until the area is bought and then open directly as purchased, without offering a purchase
// job.
TEST_F(StationsTest, APlaceBoughtWithItsToiletOpensWhenItsAreaIsBoughtInsteadOfBeingSoldAgain) {
    gm->Model->SavePlaceIsPurchased("Hotel1WC3");
    AreaController area3;
    area3.Number = 3;
    gm->Areas.push_back(&area3);
    gm->InvalidateCaches();
    auto tea = Make<SaunaController>(false, "Hotel1TeaRoom3", nullptr, Orl::EntityType::TeaRoom, Cabins(3, 3),
                                     *context, 1);
    EXPECT_TRUE(tea->CurrentStateAs<StationHiddenState>()) << "its area is closed";
    area3.Model.IsPurchased = true;
    gm->InvalidateCaches();
    // Setting the area's flag alone does not open the tea room. The event makes it look again, so
    // the flag must already be set when the event is raised.
    gm->FireAreaPurchased(&area3);
    EXPECT_TRUE(tea->CurrentStateAs<SaunaPurchasedState>());
    EXPECT_FALSE(IsJob(tea->ItemBuyUpdate()));
    tea->Dispose();
    // The area is a local of this test, so its pointer must leave the model's list before the test
    // body ends and TearDown runs.
    gm->Areas.pop_back();
}

// Follows one table from order to payment, with one dish brought by a waiter and one by the
// player, then seats a second guest to show that the table starts afresh.
TEST_F(StationsTest, ARestaurantTableOrdersServesAndIsClearedWhenItsGuestPays) {
    Game::Config::RestaurantConfig r;
    r.Number = 1;
    r.Area = 7;
    r.StayFee = 20;
    r.StayDuration = 2.5f;
    auto restaurant = Make<RestaurantController>(true, "Hotel1Restaurant1", nullptr, r, *context, 2);
    gm->Restaurant = restaurant.get();
    auto* table = restaurant->TablesMap()[0].first;
    int served = 0;
    gm->EventDailyQuestProgressChanged() += [&] { ++served; };

    // One draw is used per dish, and 0 means ordered. The script 0, 1, 0, 1 therefore orders the
    // dishes at index 0 and 2.
    draws = {0, 1, 0, 1};  // sushi 0 and ramen 2 ordered
    auto& guest = Guest(7);
    ASSERT_TRUE(UnitStationRoad::GoToRestaurant(guest, *restaurant));
    // The first table is held from the moment the guest sets out, so the next guest is offered the
    // second one.
    EXPECT_EQ(restaurant->GetAvailableTable(), restaurant->TablesMap()[1].first);
    Run(0.1);
    ASSERT_TRUE(In<Unit::UnitInRestaurantTableState>(guest));
    EXPECT_EQ(table->foodCount, 2);
    EXPECT_FALSE(table->IsAvailable());
    EXPECT_TRUE(IsJob(table->lstFoodController[0].get()));
    EXPECT_TRUE(IsJob(table->lstFoodController[2].get()));
    EXPECT_EQ(table->WaitingCount(ItemType::DropInventoryRamen), 1);

    RestaurantModule module(nullptr);
    Injection::Injector(*context).Inject(&module);
    EXPECT_EQ(module.FindNearestTable(table->GetPosition()), table);

    table->lstFoodController[0]->FireItemFinished();  // a waiter
    EXPECT_FALSE(IsJob(table->lstFoodController[0].get()));
    // Eating starts only when the last ordered dish has arrived, and the ramen is still missing.
    EXPECT_FALSE(static_cast<Unit::UnitInRestaurantTableState*>(guest.CurrentState())->IsEating());
    // A delivery by the player raises two events for the same dish, while a waiter raises only the
    // finished one. Both paths have to end with the dish delivered once.
    table->lstFoodController[2]->FirePlayerDoQuest();  // the player, then the dish's finished event
    table->lstFoodController[2]->FireItemFinished();
    EXPECT_TRUE(static_cast<Unit::UnitInRestaurantTableState*>(guest.CurrentState())->IsEating());
    EXPECT_EQ(table->tableModel->Cash, 0);
    // The stay is checked once per second: after two ticks 2 is less than 2.5, and the third tick
    // ends it. At 2.05 s nothing is paid, and at 3.05 s two dishes at 20 each make 40.
    Run(2.05);
    EXPECT_EQ(table->tableModel->Cash, 0) << "2.5 s of eating last three one-second ticks";
    Run(1.0);
    EXPECT_EQ(table->tableModel->Cash, 40) << "the fee once per dish";
    // Restaurant cash is kept per table and saved under the table's id, unlike the toilet, which
    // has one sum for the station.
    EXPECT_EQ(PlayerPrefs::GetInt("Cash" + table->ID, -1), 40);
    EXPECT_EQ(table->foodCount, 0);
    EXPECT_EQ(restaurant->GetAvailableTable(), table) << "the table is free again";

    draws = {1, 1, 1, 1};  // nothing drawn: the table's default dish
    auto& second = Guest(7);
    ASSERT_TRUE(UnitStationRoad::GoToRestaurant(second, *restaurant));
    Run(0.1);
    EXPECT_EQ(table->foodCount, 1);
    EXPECT_TRUE(table->lstFoodController[0]->IsAvailable);
    restaurant->Dispose();
}

// A full station queues guests on its route and calls the front one in as soon as a spot frees up
// (a visit ends, a refill arrives, a table is paid); a full queue turns the guest away.
TEST_F(StationsTest, AFullStationQueuesGuestsCallsThemInAsSpotsFreeUpAndTurnsAwayWhenTheQueueIsFull) {
    // One cabin and two queue places hold three guests, so the fourth is refused.
    auto toilet = Toilet(true, 1);
    toilet->UseLine({{0, 0, -2}, {0, 0, -3}});
    auto* cabin = toilet->CabinesMap()[0].first;
    Refill(cabin);
    auto& first = Guest();
    auto& second = Guest();
    auto& third = Guest();
    auto& fourth = Guest();
    ASSERT_TRUE(UnitStationRoad::GoToToilet(first, *toilet));
    ASSERT_TRUE(UnitStationRoad::GoToToilet(second, *toilet)) << "the cabin is taken: into the queue";
    ASSERT_TRUE(UnitStationRoad::GoToToilet(third, *toilet));
    EXPECT_FALSE(UnitStationRoad::GoToToilet(fourth, *toilet)) << "cabin and queue full";
    EXPECT_EQ(toilet->Line().GetFirstCustomer(), &second);
    // Gives the queued guests time to walk to their places, while the first guest is still well
    // inside the one-second stay.
    Run(0.1);
    EXPECT_TRUE(In<Unit::UnitIdleState>(second)) << "waits at its place";
    EXPECT_TRUE(In<Unit::UnitIdleState>(third));

    Run(1.1);  // the first visit ends: one visit left in the cabin, the front guest goes in
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(In<Unit::UnitWalkToCabineState>(second) || In<Unit::UnitInToiletCabineState>(second));
    EXPECT_EQ(toilet->Line().GetFirstCustomer(), &third) << "the queue closed up";
    // The third guest has moved up to the front, which leaves the second place empty for a
    // newcomer.
    EXPECT_EQ(toilet->Line().PlaceUnitMap()[1].unit, nullptr);

    Run(1.2);  // the second visit empties the cabin: the next guest waits for paper
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(toilet->Line().GetFirstCustomer(), &third);
    EXPECT_FALSE(In<Unit::UnitWalkToCabineState>(third));
    // No frame runs between the refill and the checks below, so the call to the front guest
    // happens inside the refill event itself.
    Refill(cabin);
    EXPECT_TRUE(In<Unit::UnitWalkToCabineState>(third)) << "a refill calls the queue in";
    EXPECT_EQ(toilet->Line().GetFirstCustomer(), nullptr);
    Run(1.2);
    EXPECT_EQ(removed, 3);
    // Three visits at 4 each make 12. The guest who was turned away paid nothing.
    EXPECT_EQ(toilet->Model.Cash, 12);
    EXPECT_EQ(toilet->FeesPaid(), 12);

    // The restaurant and the foot massage do the same with tables and towels.
    Game::Config::RestaurantConfig r;
    r.Number = 1;
    r.Area = 7;
    r.StayFee = 20;
    r.StayDuration = 1;
    auto restaurant = Make<RestaurantController>(true, "Hotel1Restaurant1", nullptr, r, *context, 1);
    restaurant->UseLine({{0, 0, -2}, {0, 0, -3}});
    auto& diner = Guest(7);
    auto& waiting = Guest(7);
    ASSERT_TRUE(UnitStationRoad::GoToRestaurant(diner, *restaurant));
    ASSERT_TRUE(UnitStationRoad::GoToRestaurant(waiting, *restaurant));
    Run(0.1);
    auto* table = restaurant->TablesMap()[0].first;
    // The script is empty, so the draws decide the order by their minimum. Serving whatever is
    // marked as ordered keeps the test independent of the number of dishes.
    for (auto& dish : table->lstFoodController)
        if (dish->IsAvailable) dish->FireItemFinished();
    EXPECT_TRUE(In<Unit::UnitIdleState>(waiting));
    Run(1.1);
    EXPECT_TRUE(In<Unit::UnitWalkToRestaurantState>(waiting) || In<Unit::UnitInRestaurantTableState>(waiting))
        << "the paid table takes the next guest";
    EXPECT_GT(restaurant->FeesPaid(), 0);
    // There is only one table, so the sum over the restaurant has to equal that table's cash.
    EXPECT_EQ(restaurant->FeesPaid(), table->tableModel->Cash);
    restaurant->Dispose();
    toilet->Dispose();
}

// Towels and seats are separate supplies. A towel is reserved when the guest sets out, but a seat
// is looked for only on arrival, so with one shelf and one seat two guests can set out and only
// one is served.
TEST_F(StationsTest, TheFootMassageCountsTowelsAsGuestsSetOutAndCleansItsSeats) {
    Game::Config::FishFootMassageConfig m;
    m.Number = 1;
    m.Area = 4;
    m.StayFee = 15;
    m.StayDuration = 1;
    m.CleaningTime = 2.5f;
    // The saved list names seat index 7, while this massage has only one seat, index 0. The bad
    // entry must neither break loading nor return in the next save, which is checked below as [0].
    PlayerPrefs::SetString("UsedSeatHotel1FishFootMassage1", "[7]");  // beyond the seats: harmless
    auto massage =
        Make<FishFootMassageController>(true, "Hotel1FishFootMassage1", nullptr, m, *context, 1, 1);
    gm->FishFootMassages.push_back(massage.get());
    auto* towel = massage->TowelControllerDictionary()[0].first;
    auto* seat = massage->CabinesMap()[0].first;
    EXPECT_EQ(massage->GetAvailableCabine(), nullptr) << "towel shelves start empty";
    EXPECT_TRUE(IsJob(towel));
    towel->FireItemFinished();
    EXPECT_EQ(massage->GetAvailableCabine(), towel);

    auto& first = Guest(4);
    ASSERT_TRUE(UnitStationRoad::GoToFishFootMassage(first, *massage));
    EXPECT_EQ(towel->VisitsCount, 1) << "counted as the guest sets out";
    auto& second = Guest(4);
    // The only seat does not limit who may set out: the guest is accepted because a towel is left.
    // This takes the count to the maximum of 2.
    ASSERT_TRUE(UnitStationRoad::GoToFishFootMassage(second, *massage));
    EXPECT_EQ(towel->VisitsCount, 2);
    EXPECT_FALSE(massage->TowelControllerDictionary()[0].second) << "its last towel: empty at once";
    EXPECT_TRUE(IsJob(towel));

    Run(0.1);
    EXPECT_TRUE(In<Unit::UnitInFishFootMassageCabineState>(first));
    EXPECT_TRUE(In<Unit::UnitWalkToRemoveState>(second) || removed == 1)
        << "no free seat on arrival: out, towel still used";
    // The used seat is saved while the guest is still sitting, not only when the visit ends.
    EXPECT_EQ(PlayerPrefs::GetString("UsedSeatHotel1FishFootMassage1", ""), "[0]");
    Run(1.1);
    // Only the seated guest paid. The one who found no seat used up a towel but left no fee.
    EXPECT_EQ(massage->Model.Cash, 15);
    EXPECT_TRUE(IsJob(seat)) << "a used seat is a cleaning job";
    EXPECT_FLOAT_EQ(seat->Model().Duration, 2.5f);
    // Cleaning by the player raises both events in this order. The second one finds the seat
    // already clean and must not handle it again.
    seat->FireItemFinishedByPlayer();
    seat->FireItemFinished();  // both events for one cleaning: handled once
    EXPECT_TRUE(massage->CabinesMap()[0].second);
    EXPECT_EQ(PlayerPrefs::GetString("UsedSeatHotel1FishFootMassage1", ""), "[]");

    // The towel search is once a second and skips places not bought.
    FishFootMassageModule module(nullptr);
    Injection::Injector(*context).Inject(&module);
    module.Initialize();
    int requests = 0;
    // Adds 100 for any other spot, so a request from the wrong place cannot pass as the single
    // expected one.
    gm->ON_PLAYER_TRY_DROP_INVENTORY() += [&](ItemToiletController* t) { requests += t == towel ? 1 : 100; };
    player.position = towel->GetPosition();
    Run(1.01);
    EXPECT_EQ(requests, 1);
    // The flag is changed directly while the player stays at the empty shelf, so the purchase is
    // the only thing that differs. Two more seconds would otherwise bring further requests.
    massage->Model.IsPurchased = false;
    Run(2);
    EXPECT_EQ(requests, 1);
    module.Dispose();
}

// Covers both directions: a station that goes while guests are using it or walking to it, and a
// guest that goes while its stay is still running.
TEST_F(StationsTest, VisitsInProgressEndQuietlyWhenTheirStationOrGuestGoes) {
    auto toilet = Toilet(true);
    Refill(toilet->CabinesMap()[0].first);
    Refill(toilet->CabinesMap()[1].first);
    auto& sitter = Guest();
    auto& walker = Guest();
    ASSERT_TRUE(UnitStationRoad::GoToToilet(sitter, *toilet));
    Run(0.2);
    ASSERT_TRUE(In<Unit::UnitInToiletCabineState>(sitter));
    ASSERT_TRUE(UnitStationRoad::GoToToilet(walker, *toilet));
    // The level ends with one guest in a cabin and one on its way.
    toilet->Dispose();
    // Destroying the toilet after Dispose makes the check strict: in the next two seconds neither
    // guest may reach the station through a kept pointer, and both still have to find their way
    // out.
    toilet.reset();
    gm->Toilets.clear();
    Run(2);
    EXPECT_EQ(removed, 2) << "both guests walk out, paying no one";

    auto again = Toilet(true);
    Refill(again->CabinesMap()[0].first);
    auto& gone = Guest();
    ASSERT_TRUE(UnitStationRoad::GoToToilet(gone, *again));
    Run(0.2);
    // The guest is disposed in the middle of its stay, but the fixture still owns the object. The
    // two seconds that follow run well past the moment when the fee would have been due.
    gone.Dispose();
    Run(2);
    EXPECT_EQ(again->Model.Cash, 0) << "a guest that left the level pays nothing and raises nothing";
    again->Dispose();
}

// The cash starts one below the largest int, so adding the fee of 4 would overflow by 3. The sum
// has to stop at the limit, both in memory and in the saved value.
TEST_F(StationsTest, FeesStopAtTheLargestCashInsteadOfWrapping) {
    auto toilet = Toilet(true, 1);
    Refill(toilet->CabinesMap()[0].first);
    toilet->Model.Cash = std::numeric_limits<int>::max() - 1;
    auto& guest = Guest();
    ASSERT_TRUE(UnitStationRoad::GoToToilet(guest, *toilet));
    Run(1.5);
    EXPECT_EQ(toilet->Model.Cash, std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("CashHotel1WC1", 0), std::numeric_limits<int>::max());
    toilet->Dispose();
}

}  // namespace
