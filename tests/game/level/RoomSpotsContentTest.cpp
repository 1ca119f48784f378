// Every room template of every world, with the shipped radii: no two of a room's spots overlap. The
// player is served by the first registered spot in reach, so on overlapping spots the other one
// (world 1's cleaning spot under the upgrade spot) is never served and play stalls.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomUsedState.h"
#include "game/level/places/rooms/RoomView.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "tests/game/level/LevelFixture.h"

using namespace Game::Level;

namespace {

// Two checks run over the room templates, each building a real RoomController on the template's
// RoomView without a player or a running game. The first forces each room into RoomUsedState,
// gathers its spots as circles on the ground and compares them pair by pair. The second walks
// Room1 of each world through a guest's visit and the cleaning, and watches two child objects of
// the template switch on and off. In both, the room is disposed before the object that carries its
// view is destroyed.
struct Spot {
    const char* name;
    Platform::Vector3 position;
    float radius;
};

class RoomSpotsContent : public LevelTest::LevelFixture {
protected:
    // The shipped config replaces the fixture's own after the base SetUp has run, and before a
    // room is built, so the radii under test are the real ones. If loading fails, the assertion
    // ends SetUp and the test body doesn't run.
    void SetUp() override {
        Platform::Application::ResetForTests();
        LevelFixture::SetUp();
        auto shipped = Game::Config::GameConfig::Load();
        ASSERT_TRUE(shipped);
        config = *shipped;
    }
    void TearDown() override {
        Platform::Application::ResetForTests();
        LevelFixture::TearDown();
    }
};

TEST_F(RoomSpotsContent, NoTwoSpotsOfARoomOverlapInAnyWorld) {
    int checked = 0;
    for (int world = 1; world <= 3; ++world) {
        // The 16 is only an upper bound: the first number without a template ends the world. With
        // rooms 0 to 7, number 8 fails to load and eight rooms have been checked.
        for (int number = 0; number < 16; ++number) {
            const std::string path =
                "Prefab/Moorvale" + std::to_string(world) + "/Room" + std::to_string(number);
            auto tmpl = Platform::Template::Load(path);
            if (!tmpl) break;  // rooms are numbered from 0 without gaps
            auto* object = Platform::Object::Instantiate(*tmpl, nullptr);
            auto* view = object->GetComponent<RoomView>();
            ASSERT_TRUE(view) << path;
            Game::Config::RoomConfig cfg;
            cfg.Number = number;
            cfg.Area = 1;
            cfg.Lvls = {{0, 0, 2, 10, 30, 5}};
            RoomController room(view, cfg, world, *context);
            ASSERT_TRUE(view->ItemBuyUpdateView()) << path << " has no buy spot";
            // A guest has left: the cleaning spot is placed, the upgrade spot stays open beside it.
            room.SwitchToState(std::make_unique<RoomUsedState>());
            std::vector<Spot> spots = {
                {"buy/upgrade", room.ItemBuyUpdate()->GetPosition(), room.ItemBuyUpdate()->Radius},
                {"request", room.ItemRequestController()->GetPosition(),
                 room.ItemRequestController()->Radius},
                {"sleep", room.ItemSleepController()->GetPosition(), room.ItemSleepController()->Radius},
            };
            for (const auto& item : room.Items())
                spots.push_back({"cleaning", item->GetPosition(), item->Radius});
            for (size_t i = 0; i < spots.size(); ++i) {
                // A spot with radius 0 would pass nearly every distance check below, so a missing
                // radius has to fail here.
                EXPECT_GT(spots[i].radius, 0) << path << " " << spots[i].name;
                // Starting at i + 1 takes each pair once. Three fixed spots and two cleaning items
                // give ten pairs, of which the one between the two items is skipped.
                for (size_t j = i + 1; j < spots.size(); ++j) {
                    // The room's items may share ground: the player cleans every one in reach at once.
                    if (std::string(spots[i].name) == "cleaning" && std::string(spots[j].name) == "cleaning")
                        continue;
                    // Only x and z count; a difference in height doesn't separate two spots. Radii
                    // 1 and 1.5 need centres 2.5 apart, and the 0.001 added below forgives
                    // rounding: 2.4995 passes, 2.49 fails.
                    const float dx = spots[i].position.x - spots[j].position.x;
                    const float dz = spots[i].position.z - spots[j].position.z;
                    // Touching is allowed: the player stands inside one circle or the other.
                    EXPECT_GE(std::sqrt(dx * dx + dz * dz) + 1e-3f, spots[i].radius + spots[j].radius)
                        << path << ": the " << spots[i].name << " spot overlaps the " << spots[j].name
                        << " spot";
                }
            }
            // The room is a local, so its destructor runs after the object is gone; it must let go
            // of the view here, while that still exists.
            room.Dispose();
            Platform::Object::DestroyImmediate(object);
            ++checked;
        }
    }
    // Without this total, a wrong path or a gap in the numbering would end a loop early and the
    // test would pass on fewer rooms.
    EXPECT_EQ(checked, 8 + 6 + 6) << "every world's room templates were found";
}

}  // namespace

namespace {

TEST_F(RoomSpotsContent, EveryRoomDimsItsLightForAGuestAndShowsItsSignUntilCleaned) {
    for (int world = 1; world <= 3; ++world) {
        const std::string path = "Prefab/Moorvale" + std::to_string(world) + "/Room1";
        auto tmpl = Platform::Template::Load(path);
        ASSERT_TRUE(tmpl) << path;
        auto* object = Platform::Object::Instantiate(*tmpl, nullptr);
        auto* view = object->GetComponent<RoomView>();
        auto* light = object->transform()->Find("LightDark");
        auto* sign = object->transform()->Find("CleaningSign");
        ASSERT_TRUE(view && light && sign) << path;
        EXPECT_FALSE(light->gameObject()->activeSelf()) << path;
        Game::Config::RoomConfig cfg;
        cfg.Number = 1;
        cfg.Area = 1;
        cfg.Lvls = {{0, 0, 2, 10, 30, 5}};
        // The purchase is saved before the controller is built, under the id generated from the
        // same world and room number that the controller gets.
        gm->Model->SavePlaceIsPurchased(
            Game::Domain::GameModel::GenerateEntityID(world, Orl::EntityType::Room, 1));
        RoomController room(view, cfg, world, *context);
        // GuestArrived needs a free room to act on, so the visit starts from the available state.
        room.SwitchToState(std::make_unique<RoomAvailableState>());
        room.GuestArrived();
        EXPECT_TRUE(light->gameObject()->activeSelf()) << path << ": a guest inside dims the light";
        room.GuestLeft();
        EXPECT_FALSE(light->gameObject()->activeSelf()) << path;
        EXPECT_TRUE(sign->gameObject()->activeSelf()) << path << ": the room waits for cleaning";
        // Each item is finished the way a cleaner does it. The sign is checked only after the
        // loop, since a room with several items stays dirty until the last one.
        for (const auto& item : room.Items()) item->FireItemFinished();
        EXPECT_FALSE(sign->gameObject()->activeSelf()) << path << ": clean again";
        room.Dispose();
        Platform::Object::DestroyImmediate(object);
    }
}

}  // namespace
