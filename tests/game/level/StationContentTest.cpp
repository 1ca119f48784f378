// World 1's stations as the content lays them out: every station template is found by its module
// view with the spots the game relies on, and has a facility record under its number.
#include <gtest/gtest.h>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/MoorvalePlacesManager.h"
#include "game/level/places/modules/FishFootMassageModuleView.h"
#include "game/level/places/modules/RestaurantModuleView.h"
#include "game/level/places/modules/SaunaModuleView.h"
#include "game/level/places/modules/ToiletModuleView.h"
#include "platform/engine/GameObject.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Game::Level;

namespace {

// Creates world 1's stations through the places manager, lets the module views gather them, and
// compares the result with the world's facility records. The manager and the four modules sit on
// one root object. CreatePlaces has to come before the modules' Init, because the modules can find
// just those places that exist by then. The checks then go kind by kind over the number of views,
// their spots, the inventory their cabins take and a record with the same number.
class StationContent : public EngineTest::EngineFixture {};

// Works for any record type with a Number field, which lets the differently typed facility lists
// share it. An empty list gives false.
template <class C>
bool HasRecord(const std::vector<C>& list, int number) {
    return std::any_of(list.begin(), list.end(), [&](const C& c) { return c.Number == number; });
}

TEST_F(StationContent, WorldOnePlacesEveryStationWithItsSpotsAndRecords) {
    auto* root = Platform::GameObject::Create("Level");
    auto* manager = root->AddComponent<MoorvalePlacesManager>();
    auto* toilets = root->AddComponent<ToiletModuleView>();
    auto* saunas = root->AddComponent<SaunaModuleView>();
    auto* restaurants = root->AddComponent<RestaurantModuleView>();
    auto* massages = root->AddComponent<FishFootMassageModuleView>();
    std::vector<MoorvalePlace> places;
    // The first entry spells out std::pair so that the list has an element type, and the plain
    // braces after it are converted to that. Ids may repeat across kinds, as a number is looked up
    // only in the records of its own kind.
    for (auto [name, id] :
         {std::pair{"Toilet", 1}, {"Sauna", 2}, {"TeaRoom", 3}, {"Restaurant", 1}, {"FishFootMassage", 1}}) {
        MoorvalePlace p;
        p.Name = name;
        p.Id = id;
        places.push_back(p);
    }
    // The test stops here on failure, since the code below takes the first element of several
    // lists.
    ASSERT_TRUE(manager->CreatePlaces(1, places)) << "every station has its template";
    toilets->Init();
    saunas->Init();
    restaurants->Init();
    massages->Init();
    auto facilities = Game::Config::WorldFacilities::Load(1);
    ASSERT_TRUE(facilities);

    // The exact size matters: Sauna2 and TeaRoom3 were created under the same root, and a toilet
    // module that also picked them up would report three.
    ASSERT_EQ(toilets->ToiletViews().size(), 1u) << "saunas and tea rooms are not toilets";
    auto* toilet = toilets->ToiletViews()[0].Get();
    EXPECT_EQ(toilet->Type(), Orl::EntityType::WC);
    EXPECT_EQ(toilet->Items().size(), 2u);
    EXPECT_TRUE(toilet->ItemBuyUpdateView() && toilet->ItemCashPileView());
    EXPECT_TRUE(HasRecord(facilities->Toilets, toilet->Number()));
    for (auto& cabin : toilet->Items())
        EXPECT_EQ(cabin.Get()->TargetInventory(), Game::Config::InventoryType::ToiletPaper);

    ASSERT_EQ(saunas->SaunaViews().size(), 2u);
    for (auto& h : saunas->SaunaViews()) {
        auto* v = h.Get();
        // Sauna2 and TeaRoom3 both arrive as sauna views, so the type decides which record list
        // and which inventory to expect: tea for a tea room, coal for a sauna.
        const bool tea = v->Type() == Orl::EntityType::TeaRoom;
        EXPECT_TRUE(HasRecord(tea ? facilities->TeaRooms : facilities->Saunas, v->Number()));
        for (auto& cabin : v->Items())
            EXPECT_EQ(cabin.Get()->TargetInventory(),
                      tea ? Game::Config::InventoryType::Tea : Game::Config::InventoryType::SaunaCoal);
    }

    ASSERT_EQ(restaurants->RestaurantViews().size(), 1u);
    auto* restaurant = restaurants->RestaurantViews()[0].Get();
    EXPECT_EQ(restaurant->Items().size(), 2u);
    EXPECT_EQ(restaurant->ItemCashPileView().size(), 2u) << "one cash pile per table";
    EXPECT_TRUE(HasRecord(facilities->Restaurants, restaurant->Number()));

    ASSERT_EQ(massages->FishFootMassageViews().size(), 1u);
    auto* massage = massages->FishFootMassageViews()[0].Get();
    EXPECT_EQ(massage->SeatItems().size(), 3u);
    EXPECT_EQ(massage->TowelItems().size(), 2u);
    for (auto& towel : massage->TowelItems())
        EXPECT_EQ(towel.Get()->TargetInventory(), Game::Config::InventoryType::Towel);
    // The record itself is needed for its Area, so this search keeps the iterator where HasRecord
    // would give a bare yes or no. The assertion after it stops the test before an end iterator
    // could be dereferenced.
    auto record = std::find_if(facilities->FishFootMassages.begin(), facilities->FishFootMassages.end(),
                               [&](auto& c) { return c.Number == massage->Number(); });
    ASSERT_NE(record, facilities->FishFootMassages.end());
    EXPECT_EQ(record->Area, 4) << "world 1's foot massage serves area 4's guests, so it stands there";
}

}  // namespace
