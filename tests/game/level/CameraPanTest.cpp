// The camera's pans: far places queue up cheapest first after the one shown now, each held 1.4 s,
// then the rig glides back to the player; the stick is off for as long as it is away. Near priced
// places only join the compass list; a paused camera holds everything, its clock included; a target
// that vanishes while nothing would move the rig on gives the player back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/hud/GameView.h"
#include "game/hud/SmallHudViews.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/Joystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyBuilder.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Game::Level::CameraController;
using Game::Level::PreDefinedTargetName;

class CameraPanTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        CameraController::pausePan = CameraController::pauseZoom = false;
        Game::UI::SplashScreenHudView::SetIsSplashScreenOn(false);
        const auto nodes = nlohmann::json::parse(R"([{"name": "GameStart",
            "components": [{"type": "GameView", "fields": {"Joystick": {"ref": 2}, "CameraController": {"ref": 3}}}],
            "children": [{"name": "Joystick", "components": [{"type": "Joystick", "id": 2}]},
                         {"name": "Rig", "components": [{"type": "CameraController", "id": 3}]}]}])");
        auto roots = Platform::HierarchyBuilder::Build(nodes, {});
        ASSERT_EQ(roots.size(), 1u);
        view = roots[0]->GetComponent<Game::UI::GameView>();
        camera = view->CameraController();
        ASSERT_NE(camera, nullptr);
        player = Platform::GameObject::Create("Player")->transform();
        camera->SetPlayerTarget(player);
        Frames(2);
    }
    void TearDown() override {
        CameraController::pausePan = CameraController::pauseZoom = false;
        Platform::PlayerPrefs::SetStore(nullptr);
        EngineFixture::TearDown();
    }
    Platform::Transform* Place(const char* name, Platform::Vector3 at) {
        auto* t = Platform::GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }
    bool StickOn() const { return view->Joystick()->enabled(); }
    // Runs frames and notes each change of target with the simulated time it happened at.
    struct Change {
        Platform::Transform* target;
        float at;
    };
    std::vector<Change> Follow(float seconds) {
        std::vector<Change> changes;
        float t = 0;
        Platform::Transform* last = camera->Target();
        while (t < seconds) {
            Frames(1);
            t += Platform::Time::deltaTime();
            if (camera->Target() != last) changes.push_back({last = camera->Target(), t});
        }
        return changes;
    }

    Game::UI::GameView* view = nullptr;
    CameraController* camera = nullptr;
    Platform::Transform* player = nullptr;
};

TEST_F(CameraPanTest, FarPlacesAreShownCheapestFirstEachForTheirHoldThenThePlayer) {
    auto* a = Place("P300", {20, 0, 0});
    auto* b = Place("P100", {0, 0, 20});
    auto* c = Place("P200", {-20, 0, 0});
    camera->SetTarget(a, 300);
    camera->SetTarget(b, 100);
    camera->SetTarget(c, 200);
    camera->SetTarget(b, 100);  // asked again: not queued twice
    EXPECT_EQ(camera->Target(), a) << "the queue was empty: the first place is shown at once";
    EXPECT_EQ(camera->lstPanTargets().size(), 3u);
    EXPECT_FALSE(StickOn()) << "no steering while the camera is away";

    const auto changes = Follow(8);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].target, b);
    EXPECT_EQ(changes[1].target, c);
    EXPECT_EQ(changes[2].target, player);
    // The return to the player comes a frame after the last hold (the queue empties first).
    const float frame = 2.5f / 60;
    EXPECT_NEAR(changes[0].at, CameraController::duration, frame);
    EXPECT_NEAR(changes[1].at - changes[0].at, CameraController::duration, frame);
    EXPECT_NEAR(changes[2].at - changes[1].at, CameraController::duration, frame);
    EXPECT_TRUE(StickOn()) << "the stick is back with the player";
    EXPECT_FALSE(camera->IsAutoZoomOut());
    EXPECT_TRUE(camera->lstPanTargets().empty());
    // The compass keeps every priced place, cheapest first.
    ASSERT_EQ(camera->lstPanCompass().size(), 3u);
    EXPECT_EQ(camera->lstPanCompass()[0].trans.Get(), b);
    EXPECT_EQ(camera->lstPanCompass()[2].trans.Get(), a);

    // The rig ends where it follows the player from.
    const auto before = camera->transform()->position();
    Follow(2);
    EXPECT_LT((camera->transform()->position() - before).magnitude(), 0.05f);
}

TEST_F(CameraPanTest, NearPricedPlacesOnlyJoinTheCompassAndFreeOnesAlwaysPan) {
    struct Case {
        Platform::Vector3 at;
        int price;
        bool important, pans, inCompass;
    } cases[] = {
        {{3, 0, 5}, 250, false, false, true},  // in sight already
        {{5, 0, 0}, 250, false, true, true},   // 5 is not nearer than 5
        {{-4, 0, -5.9f}, 250, false, false, true}, {{0, 0, 6}, 250, false, true, true},
        {{3, 0, 5}, 250, true, true, true},  // an important place pans wherever it is
        {{1, 0, 1}, 0, false, true, false},  // free: always panned, never in the compass
    };
    for (const auto& k : cases) {
        camera->ClearPanList();
        camera->SetPlayerTarget(player);
        Frames(1);
        auto* place = Place("Place", k.at);
        camera->SetTarget(place, k.price, k.important);
        SCOPED_TRACE(testing::Message() << k.at.x << "," << k.at.z << " price " << k.price);
        EXPECT_EQ(camera->Target() == place, k.pans);
        EXPECT_EQ(!StickOn(), k.pans);
        EXPECT_EQ(camera->lstPanCompass().size(), k.inCompass ? 1u : 0u);
        Follow(2);
        EXPECT_TRUE(camera->IsTargetingPlayer());
    }
}

TEST_F(CameraPanTest, PausedCameraHoldsItsTargetAndItsClock) {
    auto* far = Place("Far", {30, 0, 0});
    camera->SetTarget(far, 0);
    CameraController::pausePan = true;
    const auto rig = camera->transform()->position();
    EXPECT_TRUE(Follow(5).empty());
    EXPECT_EQ(camera->transform()->position(), rig) << "a paused camera does not move";
    CameraController::pausePan = false;
    const auto changes = Follow(3);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].at, CameraController::duration, 2.5f / 60) << "the hold starts over, not used up";
}

TEST_F(CameraPanTest, ForcedTargetStaysUntilToldAndAVanishedOneGivesThePlayerBack) {
    auto* guest = Place("Guest", {12, 0, 12});
    camera->ForceGoToTarget(guest, false);
    EXPECT_TRUE(Follow(4).empty()) << "no automatic return without auto zoom-out";
    EXPECT_FALSE(StickOn());
    camera->SetAutoZoomOut(true);
    auto changes = Follow(2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].target, player);

    auto* gone = Place("Gone", {-12, 0, 12});
    camera->SetTargetCustom(gone, false);
    Platform::Object::Destroy(gone->gameObject());
    Frames(2);
    EXPECT_TRUE(camera->IsTargetingPlayer());
    EXPECT_TRUE(StickOn());

    camera->SetTarget(nullptr, 0);  // logged, nothing changes
    EXPECT_TRUE(camera->IsTargetingPlayer());
}

TEST_F(CameraPanTest, PredefinedTargetsPanByNameAndKeepTheirFirstPlace) {
    auto* request = Place("Request", {10, 0, 10});
    auto* other = Place("Other", {-10, 0, 10});
    camera->PanPreDefinedTarget(PreDefinedTargetName::VIP);  // not stored: nothing
    EXPECT_TRUE(camera->IsTargetingPlayer());
    camera->SetPreDefinedTarget(PreDefinedTargetName::Request, request);
    camera->SetPreDefinedTarget(PreDefinedTargetName::Request, other);
    camera->PanPreDefinedTarget(PreDefinedTargetName::Request);
    EXPECT_EQ(camera->Target(), request);
    Follow(2);
    camera->RemovePreDefinedTarget(PreDefinedTargetName::Request);
    camera->PanPreDefinedTarget(PreDefinedTargetName::Request);
    EXPECT_TRUE(camera->IsTargetingPlayer());

    // The compass pan shows the cheapest priced place, only from the player.
    auto* cheap = Place("Cheap", {0, 0, 30});
    camera->SetTarget(Place("Dear", {0, 0, -30}), 900);
    Follow(4);
    camera->SetTarget(cheap, 50);
    Follow(4);
    camera->PanCompass();
    EXPECT_EQ(camera->Target(), cheap);
}

}  // namespace

// Near a place that asks for it the rig turns by its sign and orbits the player at the same
// distance; a pan looks straight on, and back on the player the place's sign holds again.
TEST_F(CameraPanTest, TheRigTurnsByThePlacesSignAndAPanLooksStraightOn) {
    const float distance = (camera->transform()->position() - player->position()).magnitude();
    camera->SetSign(1);
    Follow(3);
    EXPECT_NEAR(camera->Yaw(), CameraController::_angleY, 0.05f);
    EXPECT_NEAR((camera->transform()->position() - player->position()).magnitude(), distance, 0.05f)
        << "turning orbits the player, it does not move the camera off";
    EXPECT_NEAR(camera->transform()->eulerAngles().y, CameraController::_angleY, 0.1f);

    camera->SetTarget(Place("Far", {30, 0, 0}), 0);
    EXPECT_EQ(camera->ForceSign(), 0);
    Follow(1.0f);
    EXPECT_NEAR(camera->Yaw(), 0, 0.5f) << "a pan looks straight on";
    Follow(CameraController::duration + 1);
    EXPECT_TRUE(camera->IsTargetingPlayer());
    EXPECT_EQ(camera->ForceSign(), -1);
    Follow(3);
    EXPECT_NEAR(camera->Yaw(), CameraController::_angleY, 0.05f) << "back on the player, the sign again";
}

// A zoom-in glides the camera in along its view over half a second with the stick off; with the
// pan's hold over, it glides back to the user's zoom and the stick comes back. A paused zoom only
// stops a glide under way.
TEST_F(CameraPanTest, AZoomInGlidesInAndTheEndOfTheHoldZoomsBackOut) {
    camera->SetZoom(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->Depth(), -2.0f) << "the user's zoom is set at once";
    camera->ZoomIn(true, -2.0f);
    EXPECT_FALSE(StickOn());
    Follow(CameraController::_zoomDuration / 2);
    EXPECT_GT(camera->Depth(), -2.0f);
    EXPECT_LT(camera->Depth(), 2.0f);
    Follow(CameraController::_zoomDuration);
    EXPECT_FLOAT_EQ(camera->Depth(), CameraController::_zPositionDelta - 2.0f);
    Follow(CameraController::duration + 1);
    EXPECT_TRUE(camera->IsTargetingPlayer());
    EXPECT_FLOAT_EQ(camera->Depth(), -2.0f) << "back to the user's zoom";
    EXPECT_TRUE(StickOn());

    camera->ZoomIn(false, 0);
    Follow(0.1f);
    const float midway = camera->Depth();
    CameraController::pauseZoom = true;
    camera->ZoomIn(false, 6.0f);
    Follow(1);
    EXPECT_FLOAT_EQ(camera->Depth(), midway) << "a paused zoom stops where it is";
    EXPECT_FLOAT_EQ(Platform::PlayerPrefs::GetFloat(CameraController::CAM_VIEW, -1), 0.5f);
}

namespace {

struct CompassHeard {
    std::vector<bool> reports;
    void On(bool empty) { reports.push_back(empty); }
};

TEST_F(CameraPanTest, TheCompassListReportsEachChangeOfEmptinessOnce) {
    CompassHeard heard;
    camera->ON_LST_COMPASS_EMPTY() += {&heard, &CompassHeard::On};
    camera->InitPanCompass();  // at the level start: told at once
    auto* a = Place("A", {20, 0, 0});
    auto* b = Place("B", {-20, 0, 0});
    camera->SetTarget(a, 300);
    camera->SetTarget(b, 200);  // still not empty: nothing new to say
    camera->RemoveTargetFromListCompass(a);
    camera->RemoveTargetFromListCompass(b);
    camera->RemoveTargetFromListCompass(b);  // already gone
    EXPECT_EQ(heard.reports, (std::vector<bool>{true, false, true}));
    // A place that went away leaves the list when the level starts again (or the compass pans).
    camera->SetTarget(a, 300);
    Platform::Object::Destroy(a->gameObject());
    Frames(1);
    heard.reports.clear();
    camera->InitPanCompass();
    EXPECT_EQ(heard.reports, (std::vector<bool>{true}));
    camera->ON_LST_COMPASS_EMPTY() -= {&heard, &CompassHeard::On};
}

}  // namespace
