// The entity module's half-second search for a guest waiting at a room's request spot: the nearest
// spot within the radius (horizontally, the first room winning a tie) is offered the player's load.
// The fault mended here: a player walking up to a waiting guest was never offered to serve it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/level/places/modules/EntityModule.h"
#include "platform/engine/GameObject.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/StandInPlayer.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Game::Level;
using Platform::Vector3;

namespace {

// Area and the single level entry are shared by all rooms of a test, so rooms differ to the module
// only by number, spot and waiting flag.
Game::Config::RoomConfig RoomCfg(int number) {
    Game::Config::RoomConfig c;
    c.Number = number;
    c.Area = 1;
    c.Lvls = {{0, 0, 2, 10, 30, 5}};
    return c;
}

class EntityModuleRequestTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        Platform::Application::ResetForTests();
        LevelFixture::SetUp();
        config.CustomerRequestItemRadius = 3;
        // The spots in these tests are written as if the player stood at the origin, so their x
        // and z are also their offsets from the player.
        gm->Player.SetBuffs(&player);
        holder = Platform::GameObject::Create("Entities");
        // The level view goes into the context before the injector runs, and Initialize comes
        // last, once the module has been injected.
        context->Install(holder->AddComponent<LevelView>());
        module = std::make_unique<EntityModule>(holder->AddComponent<EntityModuleView>());
        Injection::Injector(*context).Inject(module.get());
        module->Initialize();
        gm->ON_PLAYER_TRY_FULFILL_REQUEST() += Platform::Delegate<void(ItemCustomerRequestController*)>(
            [this](ItemCustomerRequestController* s) { offered.push_back(s); });
    }
    void TearDown() override {
        // Dispose runs a second time here when the test has already called it, so the module must
        // accept repeated calls.
        module->Dispose();
        module.reset();
        // The manager holds bare pointers to rooms owned by the rooms vector, so its list is
        // emptied before they are disposed and freed.
        gm->Rooms.clear();
        for (auto& r : rooms) r->Dispose();
        rooms.clear();
        gm->Player = nullptr;
        Platform::Object::DestroyImmediate(holder);
        LevelFixture::TearDown();
        Platform::Application::ResetForTests();
    }
    // A room whose request spot stands at the given point, waiting or not.
    ItemCustomerRequestController* AddRoom(Vector3 spotAt, bool waiting) {
        // Numbers stay unique even after a test clears the manager's list, because the owning
        // vector keeps growing until TearDown.
        auto room =
            std::make_unique<RoomController>(nullptr, RoomCfg(static_cast<int>(rooms.size())), 1, *context);
        room->ItemRequestController()->Position = spotAt;
        room->ItemRequestController()->isAvailable = waiting;
        gm->Rooms.push_back(room.get());
        rooms.push_back(std::move(room));
        return rooms.back()->ItemRequestController();
    }
    void HalfSeconds(int n) {
        for (int i = 0; i < n * 12; ++i) Frame();
    }

    LevelTest::StandInPlayer player;
    Platform::GameObject* holder = nullptr;
    std::unique_ptr<EntityModule> module;
    std::vector<std::unique_ptr<RoomController>> rooms;
    std::vector<ItemCustomerRequestController*> offered;
};

// The rim counts as inside: 3.0 is found and 3.01 is not. Height is left out of the distance, so a
// spot 7 above the player is at distance 0, while z counts like x.
TEST_F(EntityModuleRequestTest, TheNearestSpotWithinTheRadiusIsFoundHorizontally) {
    struct Case {
        const char* name;
        Vector3 spot;
        bool found;
    } cases[] = {
        {"on the rim of the radius", {3.0f, 0, 0}, true},
        {"just outside it", {3.01f, 0, 0}, false},
        {"straight above the player, any height", {0, 7, 0}, true},
        {"far along z", {0, 0, -3.5f}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the manager's list is emptied, so each case searches a single room while earlier
        // rooms stay alive in the fixture.
        gm->Rooms.clear();
        auto* spot = AddRoom(c.spot, true);
        EXPECT_EQ(module->FindNearestRequest(), c.found ? spot : nullptr);
    }
}

// The first two spots are both 2 away, so list order decides. The third is about 1.41 away and
// wins although it is listed last.
TEST_F(EntityModuleRequestTest, TheNearerRoomWinsAndTheFirstListedWinsATie) {
    auto* first = AddRoom({2, 0, 0}, true);
    auto* second = AddRoom({0, 0, 2}, true);
    EXPECT_EQ(module->FindNearestRequest(), first);
    auto* nearer = AddRoom({1, 0, 1}, true);
    EXPECT_EQ(module->FindNearestRequest(), nearer);
    (void)second;
}

TEST_F(EntityModuleRequestTest, AWaitingGuestNearThePlayerIsOfferedTheLoadEveryHalfSecond) {
    auto* spot = AddRoom({1, 0, 0}, true);
    HalfSeconds(2);
    // The offer repeats while the guest waits, so no exact count is asked for; the assert also
    // guards front() against an empty list.
    ASSERT_GE(offered.size(), 1u);
    EXPECT_EQ(offered.front(), spot);

    // Served: nothing more is offered.
    offered.clear();
    spot->isAvailable = false;
    HalfSeconds(2);
    EXPECT_TRUE(offered.empty());
}

TEST_F(EntityModuleRequestTest, OnlyTheNearestSpotCountsAndNothingIsOfferedAfterDispose) {
    // Distance is settled before the waiting flag: the idle spot at 0.5 wins the search and blocks
    // the waiting one at 2, though that is within the radius of 3.
    AddRoom({0.5f, 0, 0}, false);
    AddRoom({2, 0, 0}, true);
    HalfSeconds(2);
    EXPECT_TRUE(offered.empty()) << "the nearest guest is not waiting; the farther one waits its turn";

    // The idle room is taken out so that it cannot be the reason why nothing is offered after
    // Dispose.
    gm->Rooms.clear();
    AddRoom({1, 0, 0}, true);
    module->Dispose();
    HalfSeconds(2);
    EXPECT_TRUE(offered.empty()) << "the tick handler goes with the module";
}

}  // namespace
