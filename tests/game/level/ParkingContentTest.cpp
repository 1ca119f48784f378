// Every world's car park and garages as the content lays them out: the layout places them, their
// templates are found by the module views with the spots and the door the game relies on, and the
// facility tables hold the records they are looked up by.
#include <gtest/gtest.h>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/characters/guests/UnitView.h"
#include "game/level/places/MoorvalePlacesManager.h"
#include "game/level/places/modules/EntityModuleView.h"
#include "game/level/places/modules/ReceptionParkingModuleView.h"
#include "game/level/places/parking/CarView.h"
#include "game/level/places/reception/ReceptionView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "tests/game/level/ShippedLayoutSupport.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Game::Level;

namespace {

class ParkingContent : public EngineTest::EngineFixture {};

TEST_F(ParkingContent, EveryWorldPlacesACarParkAndGaragesWithTheirRecords) {
    for (int world = 1; world <= 3; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        std::string error;
        auto layout = LevelTest::ShippedLayout(world, error);
        ASSERT_TRUE(layout) << error;
        std::vector<MoorvalePlace> places;
        for (auto& p : *layout)
            if (p.Name == "ReceptionParking" || p.Name == "Parking") places.push_back(p);
        ASSERT_EQ(places.size(), 3u) << "a car park and two garages";

        auto [root, manager, entities] = LevelTest::CreatePlacedLevel();
        auto* parking = root->AddComponent<ReceptionParkingModuleView>();
        ASSERT_TRUE(manager->CreatePlaces(world, places));
        entities->Init();
        parking->Init();
        auto facilities = Game::Config::WorldFacilities::Load(world);
        ASSERT_TRUE(facilities);
        ASSERT_GE(facilities->Receptions.size(), 2u) << "the second reception record is the car park's";

        // World 3 runs its desk as a bar: walking customers queue in place of cars.
        const bool bar = world == 3;
        auto* desk = parking->GetReceptionParkingView();
        ASSERT_NE(desk, nullptr);
        EXPECT_EQ(desk->Type(), bar ? Orl::EntityType::Bartender : Orl::EntityType::ReceptionParking);
        EXPECT_FALSE(desk->Items().empty());
        ASSERT_NE(desk->Line(), nullptr);
        EXPECT_GE(desk->Line()->Points().size(), 2u);
        EXPECT_TRUE(desk->CashPileView() && desk->ItemCashPileView() && desk->ItemBuyUpdateView());
        EXPECT_NE(desk->ReceptionPoint(), nullptr);

        ASSERT_EQ(entities->GaraViews().size(), 2u);
        for (auto& h : entities->GaraViews()) {
            auto* v = h.Get();
            EXPECT_EQ(v->Type(), bar ? Orl::EntityType::Bar : Orl::EntityType::Parking);
            EXPECT_TRUE(v->Door() && v->ItemBuyUpdateView() && v->HudView() && v->MeshesHolder());
            auto record = std::find_if(facilities->Parkings.begin(), facilities->Parkings.end(),
                                       [&](auto& c) { return c.Number == v->Number(); });
            ASSERT_NE(record, facilities->Parkings.end()) << "garage " << v->Number();
            EXPECT_GT(record->CarCount, 0);
            EXPECT_GT(record->TimeWaitSpawn, 0);
        }
        Platform::Object::DestroyImmediate(root);
    }
    for (const char* customer : {"Prefab/BarCustomer", "Prefab/BarCustomerB"}) {
        auto tpl = Platform::Template::Load(customer);
        ASSERT_TRUE(tpl) << customer;
        auto* go = Platform::Object::Instantiate(*tpl, nullptr);
        EXPECT_NE(go->GetComponent<Unit::UnitView>(), nullptr) << customer;
        Platform::Object::DestroyImmediate(go);
    }
    for (const char* car : {"Prefab/Car", "Prefab/CarB", "Prefab/CarC"}) {
        auto tpl = Platform::Template::Load(car);
        ASSERT_TRUE(tpl) << car;
        auto* go = Platform::Object::Instantiate(*tpl, nullptr);
        EXPECT_NE(go->GetComponent<CarView>(), nullptr) << car;
        Platform::Object::DestroyImmediate(go);
    }
}

// The car park's neighbour, where guests come in: every world's reception template is a working
// desk (worlds 2 and 3 once lost theirs to a recolouring and had no guests at all).
TEST_F(ParkingContent, EveryWorldsReceptionHasItsDeskSpotsAndQueues) {
    for (int world = 1; world <= 3; ++world) {
        auto tpl = Platform::Template::Load("Prefab/Moorvale" + std::to_string(world) + "/Reception0");
        ASSERT_TRUE(tpl) << world;
        auto* go = Platform::Object::Instantiate(*tpl, nullptr);
        auto* reception = go->GetComponent<ReceptionView>();
        ASSERT_NE(reception, nullptr) << "world " << world;
        EXPECT_GE(reception->Items().size(), 1u) << "world " << world;
        EXPECT_GE(reception->Lines().size(), reception->Items().size()) << "world " << world;
        Platform::Object::DestroyImmediate(go);
    }
}

}  // namespace
