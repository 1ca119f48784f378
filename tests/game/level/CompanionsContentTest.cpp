// The VIP guest and the pet in every world as the content lays them out: the layout places one of
// each, the entity module's view finds them with the parts their states rely on, and the world has
// the room numbered 0 the VIP bathes in (worlds 2 and 3 once had neither, so no VIP ever came there
// and an equipped pet never showed).
#include <gtest/gtest.h>

#include "game/core/config/FacilityConfigs.h"
#include "game/hud/ShadowCtr.h"
#include "game/level/places/MoorvalePlacesManager.h"
#include "game/level/places/modules/EntityModuleView.h"
#include "platform/engine/GameObject.h"
#include "tests/game/level/ShippedLayoutSupport.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Game::Level;

namespace {

class CompanionsContent : public EngineTest::EngineFixture {};

TEST_F(CompanionsContent, EveryWorldPlacesAVIPWithHisSpotAndWaitPlaceAndAPetWithItsFigure) {
    for (int world = 1; world <= 3; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        std::string error;
        auto layout = LevelTest::ShippedLayout(world, error);
        ASSERT_TRUE(layout) << error;
        std::vector<MoorvalePlace> places;
        bool roomZero = false;
        for (auto& p : *layout) {
            if (p.Name == "VIP" || p.Name == "Pet") places.push_back(p);
            roomZero = roomZero || (p.Name == "Room" && p.Id == 0);
        }
        ASSERT_EQ(places.size(), 2u) << "one VIP and one pet";
        EXPECT_TRUE(roomZero) << "the VIP's bath";
        auto facilities = Game::Config::WorldFacilities::Load(world);
        ASSERT_TRUE(facilities);

        auto [root, manager, entities] = LevelTest::CreatePlacedLevel();
        ASSERT_TRUE(manager->CreatePlaces(world, places));
        entities->Init();

        ASSERT_EQ(entities->VIPView().size(), 1u);
        auto* vip = entities->VIPView().front().Get();
        ASSERT_TRUE(vip->UnitView() && vip->ItemBuyUpdateView() && vip->WaitPos());
        EXPECT_TRUE(vip->UnitView()->Agent()) << "he walks in";
        EXPECT_TRUE(vip->UnitView()->GetComponentInChildren<Game::UI::ShadowCtr>())
            << "the shadow his bath hides";
        EXPECT_GT(Platform::Vector3::Distance(vip->ItemBuyUpdateView()->transform()->position(),
                                              vip->WaitPos()->position()),
                  0.8f)
            << "the player stands beside him, not on him";

        ASSERT_EQ(entities->PetView().size(), 1u);
        auto* pet = entities->PetView().front().Get();
        ASSERT_TRUE(pet->UnitView() && pet->Model());
        EXPECT_TRUE(pet->UnitView()->Agent()) << "it follows the player";
        EXPECT_EQ(pet->UnitView()->Body(), pet->Model()->transform()) << "the worn model is the posed body";
        Platform::Object::DestroyImmediate(root);
    }
}

}  // namespace
