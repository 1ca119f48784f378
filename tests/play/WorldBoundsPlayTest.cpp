// Walls and the world's edge in worlds 1 to 3, walked into as a player does with the keys: the
// walkable grid agrees with every wall that stands, a walk toward a wall stops at it or slides
// along it but never enters it, and a long walk toward each edge of the ground ends on the ground.
// Areas not yet bought cannot be walked into, their partitions name areas of their own world, cash
// piles keep off buy spots, and guests made together appear side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/level/characters/guests/SpawnSpot.h"
#include "game/level/characters/guests/UnitView.h"
#include "game/level/characters/player/PlayerIdleState.h"
#include "game/level/characters/staff/CleanerController.h"
#include "game/level/characters/supplies/LoaderController.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/areas/AreaView.h"
#include "game/level/places/areas/HotelWallView.h"
#include "game/level/places/cash/CashPileController.h"
#include "game/level/places/elevator/ElevatorController.h"
#include "game/level/places/parking/GaraController.h"
#include "game/level/places/parking/ReceptionParkingController.h"
#include "game/level/places/reception/ReceptionController.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/stations/FishFootMassageController.h"
#include "game/level/places/stations/RestaurantController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/ToiletController.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavGrid.h"
#include "platform/navigation/NavSurface.h"
#include "tests/game/core/config/LogCapture.h"
#include "tests/play/BootSupport.h"
#include "tests/play/GroundSupport.h"

namespace {

using Platform::KeyCode;
using Platform::Vector3;

using PlayTest::ActiveRects;
using PlayTest::Rect;

class WorldBoundsPlay : public PlayTest::BootFixture, public ::testing::WithParamInterface<int> {
protected:
    std::shared_ptr<Game::GameManager> Gm() const { return Game::States::GamePlayState::gameManager.lock(); }

    // The world with its first places bought (a new save), the offline notice answered.
    void Enter(int world) {
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":0,\"Hotel\":" + std::to_string(world) + "}");
        auto* start = Boot();
        ASSERT_TRUE(RunUntil([&] {
            auto gm = Gm();
            return start->CurrentStateName() == "GamePlayState" && gm && gm->Model->Hotel == world;
        }));
        RunFrames(120);
        OkMessageBoxes(60);
        RunFrames(30);
        ASSERT_NE(Platform::NavGrid::Current(), nullptr);
    }
    Platform::Transform* Body() const { return Gm()->Player->View()->transform(); }
    // Holds one walking key for the given frames; `each` sees the body after every frame.
    template <class F>
    void Hold(KeyCode key, int frames, F&& each) {
        Platform::Input::FeedKey(key, true);
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            each(Body()->position());
        }
        Platform::Input::FeedKey(key, false);
        RunFrames(2);
    }
    void PlaceBody(Vector3 at) {
        Gm()->Player->SwitchToState(std::make_unique<Game::Level::PlayerIdleState>());
        Body()->SetPosition(at);
        RunFrames(2);
    }
};

TEST_P(WorldBoundsPlay, TheGridAgreesWithTheWallsThatStand) {
    Enter(GetParam());
    const auto* grid = Platform::NavGrid::Current();
    const auto walls = ActiveRects<Platform::NavObstacle>();
    ASSERT_FALSE(walls.empty()) << "some place stands with its walls";
    for (const Rect& w : walls) {
        // Inside a wall (away from its rim, where the cells are half in) nothing is walkable.
        for (float x = w.minX + 0.2f; x < w.maxX - 0.2f; x += 0.25f)
            for (float z = w.minZ + 0.2f; z < w.maxZ - 0.2f; z += 0.25f)
                ASSERT_FALSE(grid->IsWalkable({x, 0, z}))
                    << "a wall at " << x << "," << z << " of [" << w.minX << "," << w.minZ << " .. " << w.maxX
                    << "," << w.maxZ << "] is walkable";
    }
    // Beyond the ground nothing is walkable either, nor the rim a body would hang over.
    for (const Rect& f : ActiveRects<Platform::NavFloor>()) {
        for (float t = 0; t <= 1; t += 0.05f) {
            const float x = f.minX + (f.maxX - f.minX) * t, z = f.minZ + (f.maxZ - f.minZ) * t;
            for (Vector3 p :
                 {Vector3{x, 0, f.minZ + 0.1f}, Vector3{x, 0, f.maxZ - 0.1f}, Vector3{f.minX + 0.1f, 0, z},
                  Vector3{f.maxX - 0.1f, 0, z}, Vector3{x, 0, f.minZ - 1}, Vector3{f.maxX + 1, 0, z}})
                EXPECT_FALSE(grid->IsWalkable(p)) << "the rim at " << p.x << "," << p.z << " is walkable";
        }
    }
}

TEST_P(WorldBoundsPlay, HoldingAKeyTowardEachEdgeEndsOnTheGround) {
    Enter(GetParam());
    const auto floors = ActiveRects<Platform::NavFloor>();
    ASSERT_FALSE(floors.empty());
    auto onGround = [&](Vector3 p) {
        return std::any_of(floors.begin(), floors.end(), [&](const Rect& f) { return f.Holds(p, 0.2f); });
    };
    const Vector3 start = Body()->position();
    // The walk first (left, then down), then every key on its own from the start.
    struct Walk {
        const char* name;
        std::vector<std::pair<KeyCode, int>> keys;
    } walks[] = {
        {"left then down", {{KeyCode::A, 300}, {KeyCode::S, 180}}},
        {"left", {{KeyCode::A, 1500}}},
        {"right", {{KeyCode::D, 1500}}},
        {"up", {{KeyCode::W, 1500}}},
        {"down", {{KeyCode::S, 1500}}},
        {"down then right", {{KeyCode::S, 900}, {KeyCode::D, 900}}},
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.name);
        PlaceBody(start);
        float moved = 0;
        Vector3 last = start;
        for (auto [key, frames] : walk.keys)
            Hold(key, frames, [&](Vector3 p) {
                moved += Vector3::Distance(p, last);
                last = p;
                ASSERT_TRUE(onGround(p)) << "off the ground at " << p.x << "," << p.z;
                ASSERT_TRUE(Platform::NavGrid::Current()->IsWalkable(p))
                    << "in a wall at " << p.x << "," << p.z;
            });
        EXPECT_GT(moved, 3.0f) << "the key walked the player";
    }
}

TEST_P(WorldBoundsPlay, AWalkIntoAWallStopsOrSlidesAlongIt) {
    Enter(GetParam());
    const auto* grid = Platform::NavGrid::Current();
    int tried = 0;
    for (const Rect& w : ActiveRects<Platform::NavObstacle>()) {
        // From the free ground below the wall, straight up at its middle (W walks up the screen,
        // away from the camera, which looks along +z).
        const Vector3 c = w.Center();
        Vector3 from{c.x, 0, w.minZ - 1.2f};
        if (!grid->IsWalkable(from) || w.maxX - w.minX < 0.6f) continue;
        ++tried;
        SCOPED_TRACE("the wall at " + std::to_string(c.x) + "," + std::to_string(c.z));
        PlaceBody(from);
        Hold(KeyCode::W, 150, [&](Vector3 p) {
            ASSERT_FALSE(w.Holds(p, 0.05f)) << "inside the wall at " << p.x << "," << p.z;
        });
    }
    EXPECT_GT(tried, 0) << "some wall stands on open ground";
}

TEST_P(WorldBoundsPlay, ACashPileNeverReachesABuySpot) {
    // Collecting a pile must never pay into a purchase by surprise: the two discs do not meet.
    Enter(GetParam());
    auto gm = Gm();
    std::vector<Game::Level::ItemController*> buy;
    auto add = [&](Game::Level::ItemController* spot) {
        if (spot) buy.push_back(spot);
    };
    for (auto* p : gm->Rooms) add(p->ItemBuyUpdate());
    for (auto* p : gm->Toilets) add(p->ItemBuyUpdate());
    for (auto* p : gm->Saunas) add(p->ItemBuyUpdate());
    for (auto* p : gm->TeaRooms) add(p->ItemBuyUpdate());
    for (auto* p : gm->FishFootMassages) add(p->ItemBuyUpdate());
    for (auto* p : gm->Garas) add(p->ItemBuyUpdate());
    for (auto* p : gm->Areas) add(p->ItemBuyUpdate());
    for (auto* p : gm->Cleaners) add(p->ItemBuyUpdate());
    for (auto* p : gm->Loaders) add(p->ItemBuyUpdate());
    if (gm->Restaurant) add(gm->Restaurant->ItemBuyUpdate());
    if (gm->Reception) add(gm->Reception->ItemBuyUpdate());
    if (gm->ReceptionParking) add(gm->ReceptionParking->ItemBuyUpdate());
    if (gm->Elevator) add(gm->Elevator->BuyUpdateItem());
    std::vector<Game::Level::CashPileBinding> piles;
    for (auto* e : gm->Entities) e->CollectCashPiles(piles);
    ASSERT_FALSE(piles.empty());
    auto flat = [](Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
    for (const auto& pile : piles) {
        if (!pile.Spot) continue;
        for (auto* spot : buy)
            EXPECT_GE(flat(pile.Spot->GetPosition(), spot->GetPosition()), pile.Spot->Radius + spot->Radius)
                << (pile.Model ? pile.Model->ID : std::string("?")) << "'s cash pile at "
                << pile.Spot->GetPosition().x << "," << pile.Spot->GetPosition().z
                << " reaches the buy spot at " << spot->GetPosition().x << "," << spot->GetPosition().z;
    }
}

// Guests are made several in one frame when a queue fills, all at the level's one spawn point:
// each appears clear of every figure already standing there.
TEST_P(WorldBoundsPlay, GuestsComingInTogetherDoNotStandOnOneAnother) {
    const int world = GetParam();
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":0,\"Hotel\":" + std::to_string(world) + "}");
    auto* start = Boot();
    using Game::Level::Unit::UnitView;
    std::set<const UnitView*> before;
    int together = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            std::vector<UnitView*> now;
            for (auto* u : Platform::FindObjectsOfType<UnitView>())
                if (u->isActiveAndEnabled()) now.push_back(u);
            const auto levels = Platform::FindObjectsOfType<Game::Level::LevelView>();
            auto* spawn = levels.empty() ? nullptr : levels.front()->UnitSpawnPoint();
            int fresh = 0;
            for (auto* u : now) {
                if (before.count(u) || !spawn) continue;
                const Vector3 p = u->transform()->position(), s = spawn->position();
                if (std::hypot(p.x - s.x, p.z - s.z) > 3) continue;
                ++fresh;
                for (auto* o : now) {
                    if (o == u) continue;
                    const Vector3 q = o->transform()->position();
                    // Less a frame's walk of either body.
                    EXPECT_GE(std::hypot(p.x - q.x, p.z - q.z), Game::Level::Unit::kSpawnSpacing - 0.15f)
                        << "a figure appeared on another at " << p.x << "," << p.z;
                }
            }
            if (fresh > 1) ++together;
            before = {now.begin(), now.end()};
            auto gm = Gm();
            return start->CurrentStateName() == "GamePlayState" && gm && gm->Model->Hotel == world &&
                   together > 0;
        },
        20000, 60))
        << "no frame made two guests at once";
}

// A world's areas not yet bought stay closed: no way leads into one from where a new player
// starts, round a fence's end, through the supply room or along the yard, until it is bought.
TEST_P(WorldBoundsPlay, ALockedAreaCannotBeWalkedIntoUntilItIsBought) {
    const int world = GetParam();
    Enter(world);
    auto gm = Gm();
    const Vector3 start = Body()->position();
    auto* grid = Platform::NavGrid::Current();
    std::vector<Vector3> path;
    int locked = 0;
    for (auto* area : gm->Areas) {
        if (area->Model.IsPurchased || !area->View()) continue;
        auto* floor = area->View()->transform()->Find("Floors/FloorLook/Floor1");
        ASSERT_NE(floor, nullptr) << area->Model.ID;
        ++locked;
        // The middle of its floor and the ends of it, beside the fence posts.
        const Vector3 c = floor->position();
        for (float x : {-6.5f, 0.0f, 6.5f}) {
            const Vector3 goal{c.x + x, 0, c.z};
            EXPECT_FALSE(grid->IsWalkable(goal) && grid->FindPath(start, goal, path))
                << area->Model.ID << " is walked into at " << goal.x << "," << goal.z;
        }
    }
    // A new save has bought the first area of each world: world 1 has three more, worlds 2 and 3 two.
    EXPECT_EQ(locked, world == 1 ? 3 : 2);
}

// A fence that goes when a neighbouring area is bought names an area of its own world; the far
// fence of a world's last area stays for good.
TEST_P(WorldBoundsPlay, EveryPartitionNamesAnAreaOfItsWorld) {
    TestSupport::LogCapture log;
    Enter(GetParam());
    auto gm = Gm();
    std::vector<int> numbers;
    for (auto* area : gm->Areas) numbers.push_back(area->Number);
    for (auto* area : gm->Areas) {
        if (!area->View()) continue;
        for (auto& wall : area->View()->HidingWallsViews())
            if (auto* w = wall.Get()) {
                EXPECT_NE(std::find(numbers.begin(), numbers.end(), w->HideOnArea()), numbers.end())
                    << area->Model.ID << "'s partition names area " << w->HideOnArea();
            }
    }
    for (const auto& line : log.problems) EXPECT_EQ(line.find("Area "), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldBoundsPlay, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "World" + std::to_string(info.param); });

}  // namespace
