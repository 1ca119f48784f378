// The camera's pans: far places queue up cheapest first after the one shown now, each held 1.4 s,
// then the rig glides back to the player; the stick is off for as long as it is away. Near priced
// places only join the compass list; a paused camera holds everything, its clock included; a target
// that vanishes while nothing would move the rig on gives the player back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/core/config/FirebaseManager.h"
#include "game/hud/GameView.h"
#include "game/hud/SmallHudViews.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/Joystick.h"
#include "game/level/places/entities/EntityHudView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/core/config/ScriptedRemoteConfig.h"
#include "tests/game/hud/GameScreenSupport.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Game::Level::CameraController;
using Game::Level::PreDefinedTargetName;

class CameraPanTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        const auto root =
            GameScreenTest::MakeGameRoot(R"({"name": "Pivot", "position": [0, 0, 2], "rotation": [52, 0, 0],
            "children": [{"name": "Camera", "position": [0, 0, -20], "components": [{"type": "Camera", "id": 4}]}]})");
        view = root.gameView;
        camera = root.camera;
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->Camera(), nullptr);
        // The level start lets the camera go (it is created held).
        EXPECT_TRUE(root.createdHeld);
        player = root.player;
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
    // The camera's depth below the rig, from where the scene put it.
    float Depth() const {
        return camera->Camera()->transform()->localPosition().z - camera->ZInitialPosition();
    }
    Platform::Vector3 Eye() const { return camera->Camera()->transform()->position(); }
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
    const float distance = (Eye() - player->position()).magnitude();
    const auto eye = Eye();
    camera->SetSign(1);
    Follow(3);
    EXPECT_NEAR(camera->Yaw(), CameraController::_angleY, 0.05f);
    EXPECT_NEAR((Eye() - player->position()).magnitude(), distance, 0.05f)
        << "turning orbits the player, it does not move the camera off";
    EXPECT_GT((Eye() - eye).magnitude(), 5.0f) << "the camera itself went round";
    EXPECT_LT((camera->transform()->position() - player->position()).magnitude(), 1e-3f)
        << "the rig stands on the player";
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
    EXPECT_FLOAT_EQ(Depth(), -2.0f) << "the user's zoom is set at once";
    camera->ZoomIn(true, -2.0f);
    EXPECT_FALSE(StickOn());
    Follow(CameraController::_zoomDuration / 2);
    EXPECT_GT(Depth(), -2.0f);
    EXPECT_LT(Depth(), 2.0f);
    Follow(CameraController::_zoomDuration);
    EXPECT_FLOAT_EQ(Depth(), CameraController::_zPositionDelta - 2.0f);
    Follow(CameraController::duration + 1);
    EXPECT_TRUE(camera->IsTargetingPlayer());
    EXPECT_FLOAT_EQ(Depth(), -2.0f) << "back to the user's zoom";
    EXPECT_TRUE(StickOn());

    camera->ZoomIn(false, 0);
    Follow(0.1f);
    const float midway = Depth();
    CameraController::pauseZoom = true;
    camera->ZoomIn(false, 6.0f);
    Follow(1);
    EXPECT_FLOAT_EQ(Depth(), midway) << "a paused zoom stops where it is";
    EXPECT_FLOAT_EQ(Platform::PlayerPrefs::GetFloat(CameraController::CAM_VIEW, -1), 0.5f);
}

// The compass button hears of every change that may have emptied the list: a priced place joining
// says "not empty", each removal says where the list stands, and free places never join.
TEST_F(CameraPanTest, TheCompassSaysWhenItsListEmpties) {
    std::vector<bool> heard;
    struct Ear {
        std::vector<bool>* heard;
        void On(bool empty) { heard->push_back(empty); }
    } ear{&heard};
    camera->ON_LST_COMPASS_EMPTY() += {&ear, &Ear::On};
    camera->InitPanCompass();
    EXPECT_EQ(heard, (std::vector<bool>{true}));

    auto* a = Place("A", {2, 0, 2});
    auto* b = Place("B", {-2, 0, 2});
    camera->SetTarget(a, 120);
    camera->SetTarget(b, 80);
    camera->SetTarget(a, 120);                       // already listed: nothing new
    camera->SetTarget(Place("Free", {1, 0, 1}), 0);  // free places stay out of the compass
    EXPECT_EQ(heard, (std::vector<bool>{true, false, false}));

    heard.clear();
    camera->RemoveTargetFromListCompass(a);
    camera->RemoveTargetFromListCompass(b);
    EXPECT_EQ(heard, (std::vector<bool>{false, true})) << "empty is said once, when the last one goes";
    camera->RemoveTargetFromListCompass(a);  // not listed: the state is said again all the same
    EXPECT_EQ(heard, (std::vector<bool>{false, true, true}));

    heard.clear();
    camera->SetTarget(a, 120);
    camera->ClearPanList();  // the level start clears without a word; the screen asks afresh
    camera->InitPanCompass();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    camera->ON_LST_COMPASS_EMPTY() -= {&ear, &Ear::On};
}

// A pan shrinks the place's HUD; it pops back after five seconds even when the rig never gets
// there, and the wait ends with the camera's level instead of touching a place that is gone.
TEST_F(CameraPanTest, AShrunkHudPopsBackAndTheWaitEndsWithTheLevel) {
    auto* place = Place("Place", {30, 0, 0});
    place->gameObject()->AddComponent<Game::Level::EntityHudView>();
    camera->SetTarget(place, 0);
    EXPECT_FLOAT_EQ(place->localScale().x, 0.01f);
    CameraController::pausePan = true;  // the rig holds: only the wait can bring the HUD back
    Follow(4.5f);
    EXPECT_FLOAT_EQ(place->localScale().x, 0.01f);
    Follow(1);
    EXPECT_FLOAT_EQ(place->localScale().x, 1.0f);
    CameraController::pausePan = false;
    Follow(CameraController::duration + 1);
    ASSERT_TRUE(camera->IsTargetingPlayer());

    auto* doomed = Place("Doomed", {-30, 0, 0});
    doomed->gameObject()->AddComponent<Game::Level::EntityHudView>();
    camera->SetTarget(doomed, 0);
    EXPECT_EQ(camera->RunningCoroutineCount(), 1);
    camera->SetEnabled(false);  // the level goes: its camera is switched off, its places destroyed
    EXPECT_EQ(camera->RunningCoroutineCount(), 0);
    Platform::Object::Destroy(doomed->gameObject());
    Follow(6);
    camera->SetEnabled(true);
}

// A world-space HUD rests at a small scale; whichever way it pops back (the rig reaching it, or the
// five-second wait while the rig holds, also after a second shrink) it returns to that scale, never
// to one: at one such a HUD covers the whole view. A target the camera never shrank is not touched.
TEST_F(CameraPanTest, AShrunkHudComesBackAtTheScaleItsPlaceGaveIt) {
    constexpr float kRest = 0.011f;
    struct Case {
        const char* name;
        bool holdRig;
        bool shrinkTwice;
    };
    for (const Case c : {Case{"the rig reaches it", false, false}, Case{"the wait ends", true, false},
                         Case{"shrunk twice", true, true}}) {
        SCOPED_TRACE(c.name);
        auto* place = Place("Place", {30, 0, 0});
        place->gameObject()->AddComponent<Game::Level::EntityHudView>();
        place->SetLocalScale({kRest, kRest, kRest});
        camera->SetTarget(place, 0);
        EXPECT_FLOAT_EQ(place->localScale().x, kRest / 100.0f);
        if (c.shrinkTwice) {
            camera->ClearPanList();
            camera->SetTarget(place, 0);
            EXPECT_FLOAT_EQ(place->localScale().x, kRest / 100.0f) << "shrunk from its own size again";
        }
        CameraController::pausePan = c.holdRig;
        float largest = 0;
        for (float t = 0; t < 6.0f; t += Platform::Time::deltaTime()) {
            Frames(1);
            largest = std::max(largest, place->localScale().x);
        }
        EXPECT_FLOAT_EQ(place->localScale().x, kRest);
        EXPECT_LE(largest, kRest * 1.0001f);
        CameraController::pausePan = false;
        Follow(CameraController::duration + 1);
        ASSERT_TRUE(camera->IsTargetingPlayer());
        Platform::Object::Destroy(place->gameObject());
        Frames(1);
    }

    auto* forced = Place("Forced", {-30, 0, 0});
    forced->gameObject()->AddComponent<Game::Level::EntityHudView>();
    forced->SetLocalScale({kRest, kRest, kRest});
    camera->ForceGoToTarget(forced, true);
    Follow(CameraController::duration + 1);
    EXPECT_FLOAT_EQ(forced->localScale().x, kRest) << "a target shown without a shrink keeps its size";
}

namespace {

// The zoom's start-up: a saved zoom is used at once; without one the nearest view shows until the
// remote configuration has come, and its default is then saved as the user's own.
class CameraZoomStartTest : public CameraPanTest {
protected:
    using FirebaseManager = Brisko::Analytics::FirebaseManager;
    void SetUp() override {
        FirebaseManager::Instance().ResetForTests();
        CameraPanTest::SetUp();
    }
    void TearDown() override {
        FirebaseManager::Instance().ResetForTests();
        CameraPanTest::TearDown();
    }
    void RemoteArrives(float fieldOfView) {
        remote = std::make_shared<TestSupport::ScriptedRemoteConfig>();
        remote->remote = {{"default_field_of_view", fieldOfView}};
        FirebaseManager::Instance().SetService(remote);
        FirebaseManager::Instance().Init();
        ASSERT_TRUE(FirebaseManager::IsRemoteConfigAvailable.load());
    }
    // A second camera, as the next run makes it (the first one is left alone).
    CameraController* NewCamera() {
        auto* rig = Platform::GameObject::Create("Rig2");
        auto* eye = Platform::GameObject::Create("Eye2");
        eye->transform()->SetParent(rig->transform());
        eye->transform()->SetLocalPosition({0, 0, -20});
        eye->AddComponent<Platform::Camera>();
        auto* second = rig->AddComponent<CameraController>();
        CameraController::pausePan = CameraController::pauseZoom = false;
        return second;
    }
    static float DepthOf(CameraController* c) {
        return c->Camera()->transform()->localPosition().z - c->ZInitialPosition();
    }
    std::shared_ptr<TestSupport::ScriptedRemoteConfig> remote;
};

}  // namespace

TEST_F(CameraZoomStartTest, TheRemoteDefaultBecomesTheUsersZoomOnceItArrives) {
    // The fixture's camera found nothing saved: the nearest view, at once.
    EXPECT_FLOAT_EQ(Depth(), 0);
    Follow(3);
    EXPECT_FLOAT_EQ(Depth(), 0) << "no remote configuration yet";
    RemoteArrives(0.75f);
    Follow(1.2f);
    EXPECT_FLOAT_EQ(Depth(), -3.0f);
    EXPECT_FLOAT_EQ(camera->CameraView(), 0.75f) << "saved as the user's zoom";

    // From then on the user's choice stands: the start-up does not come back to it.
    camera->SetZoom(0.25f);
    Follow(3);
    EXPECT_FLOAT_EQ(Depth(), -1.0f);
    // And the next run takes the saved zoom, whatever the remote says.
    auto* next = NewCamera();
    EXPECT_FLOAT_EQ(DepthOf(next), -1.0f);
    EXPECT_FLOAT_EQ(next->CurrentZPosition(), next->ZInitialPosition() - 1.0f);
}

TEST_F(CameraZoomStartTest, ASavedZoomWinsAndJunkRemoteValuesAreIgnored) {
    RemoteArrives(7.0f);  // out of 0..1: ignored, nothing saved over the nearest view
    Follow(1.2f);
    EXPECT_FLOAT_EQ(Depth(), 0);
    EXPECT_FLOAT_EQ(camera->CameraView(), 0);
    Platform::PlayerPrefs::SetFloat(CameraController::CAM_VIEW, 1.0f);
    auto* next = NewCamera();
    Follow(1.2f);
    EXPECT_FLOAT_EQ(DepthOf(next), -CameraController::_zPositionDelta);
}
