/*
 * Checks the flight of pooled icons from one UI point to another and the hold it puts on the level
 * meanwhile. Play takes the icons from the pool, blocks UI input, disables the joystick and pauses
 * camera pan and zoom. When the time is up the callback runs first and the hold is released after
 * it. Much of that state is static, so it is reset around every test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/Joystick.h"
#include "game/ui/UIDoJumpManager.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "tests/game/ui/LevelCameraSupport.h"
#include "tests/kit/ui/UITestSupport.h"

using Game::Level::CameraController;
using Game::UI::UIDoJump;
using Game::UI::UIDoJumpManager;

namespace {

class DoJumpFlightTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        UIDoJumpManager::ResetForTests();
        Game::UI::TutorialCtl::ResetForTests();
        Dask::UI::UIInputBlockingPanel::ResetForTests();
        const auto level = UITest::CreateLevelCamera(70);
        camera = level.camera;
        Platform::GameObject::Create("Tutorial")
            ->AddComponent<Game::UI::TutorialCtl>()
            ->Setup(nullptr, level.controller);
        // A new level camera starts out held. Without this, pan and zoom would already be paused
        // before any flight and Held could not tell the two apart.
        UITest::FreeLevelCamera();
        pool = UITest::CreateFlyingIconPool();
        joystick = Platform::GameObject::Create("Joystick")->AddComponent<Game::Level::Joystick>();
        manager = Platform::GameObject::Create("Flight")->AddComponent<UIDoJumpManager>();
        manager->SetPool(pool);
        manager->SetJoystick(joystick);
        from = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("From")
                   ->GetComponent<Platform::UI::RectTransform>();
        to = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("To")
                 ->GetComponent<Platform::UI::RectTransform>();
        // The two heights differ, so an icon found at y 9 must have reached the target and not
        // stayed at its start.
        from->SetPosition({1, 1, 0});
        to->SetPosition({5, 9, 0});
    }
    void TearDown() override {
        // The pause flags are static and would outlive a test that ended in the middle of a
        // flight.
        CameraController::pausePan = CameraController::pauseZoom = false;
        Dask::UI::UIInputBlockingPanel::ResetForTests();
        UIDoJumpManager::ResetForTests();
        Game::UI::TutorialCtl::ResetForTests();
        UIFixture::TearDown();
    }
    Game::UI::PathSetting Path(int count) {
        Game::UI::PathSetting p;
        p.From = from;
        p.To = to;
        p.Count = count;
        return p;
    }
    // Goes through the pool's container, so it lists every icon made so far, including those
    // already returned and inactive.
    std::vector<UIDoJump*> Icons() {
        std::vector<UIDoJump*> out;
        for (int i = 0; i < pool->container()->childCount(); ++i)
            out.push_back(pool->container()->GetChild(i)->GetComponent<UIDoJump>());
        return out;
    }
    // The blocking panel, the joystick and both camera flags have to change together. Each call
    // checks that they agree, so a hold released only in part fails at once.
    bool Held() const {
        const bool held = Dask::UI::UIInputBlockingPanel::IsShowing();
        EXPECT_EQ(held, !joystick->enabled());
        EXPECT_EQ(held, CameraController::pausePan);
        EXPECT_EQ(held, CameraController::pauseZoom);
        return held;
    }

    Platform::Camera* camera = nullptr;
    Brisko::Utils::BriskoObjectPool* pool = nullptr;
    Platform::Behaviour* joystick = nullptr;
    UIDoJumpManager* manager = nullptr;
    Platform::UI::RectTransform* from = nullptr;
    Platform::UI::RectTransform* to = nullptr;
};

TEST_F(DoJumpFlightTest, FiveIconsHoldInputForOnePointFourSecondsAndLandSmallAtTheTarget) {
    int done = 0;
    manager->Play(Path(5), [&] {
        ++done;
        EXPECT_TRUE(CameraController::pausePan) << "the callback runs before the level is let go";
    });
    EXPECT_TRUE(Held());
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 5u);
    for (auto* icon : icons) {
        // Each icon draws its own times. The slowest possible one takes 0.6 + 0.8 = 1.4 s, which
        // is just how long the input is held.
        EXPECT_GE(icon->LastPopOutTime(), 0.3f);
        EXPECT_LE(icon->LastPopOutTime(), 0.6f);
        EXPECT_GE(icon->LastFlyInTime(), 0.4f);
        EXPECT_LE(icon->LastFlyInTime(), 0.8f);
        EXPECT_LE(icon->LastRadius(), 0.3f);
    }
    int arrived = 0;
    for (auto* icon : icons) icon->OnComplete = [&] { ++arrived; };
    // 1.38 s is just short of the 1.4 s hold, and the 0.05 s below carries it to 1.43 s, just past
    // the end.
    Seconds(1.38);
    EXPECT_TRUE(Held());
    EXPECT_EQ(done, 0);
    Seconds(0.05);
    EXPECT_FALSE(Held());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(arrived, 5);
    for (auto* icon : icons) {
        EXPECT_FALSE(icon->gameObject()->activeSelf()) << "back in the pool";
        EXPECT_NEAR(icon->transform()->localScale().x, 0.7f, 1e-4);
        EXPECT_NEAR(icon->transform()->position().y, 9, 1e-3);
    }
    // A second flight reuses the pooled icons.
    manager->Play(Path(5));
    // Still 5 and not 10: the second flight found the icons of the first one back in the pool.
    EXPECT_EQ(pool->CreatedCount(), 5u);
}

TEST_F(DoJumpFlightTest, NarrowCameraShrinksThePopOutAndNoIconsOnlyRunTheCallback) {
    // Half the usual 70 degrees, so the largest pop-out radius halves too, from 0.3 to 0.15.
    camera->SetFieldOfView(35);
    // The radius is random, and one small draw could pass by luck, so the limit is tried with
    // twenty seeds.
    for (int seed = 0; seed < 20; ++seed) {
        Platform::Random::InitState(seed);
        manager->Play(Path(1));
        for (auto* icon : Icons()) EXPECT_LE(icon->LastRadius(), 0.15f + 1e-6);
        // Longer than the 1.4 s a flight can last, so each flight is over before the next seed
        // starts.
        Seconds(1.5);
    }
    int done = 0;
    // With nothing to fly, the callback runs inside Play itself; no time passes before it is
    // checked, and input is never held.
    manager->Play(Path(0), [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Held());
}

}  // namespace
