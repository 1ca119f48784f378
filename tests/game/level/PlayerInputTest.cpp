// The player's input: the floating stick from a drag, keys driving the same stick, a short press
// cast onto the ground as a walk destination, and the buffs' saved texts read safely.
#include <gtest/gtest.h>

#include <limits>

#include "game/level/characters/Joystick.h"
#include "game/level/characters/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::Level::Joystick;

namespace {

class JoystickTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Input::ResetForTests();
        stick = Platform::GameObject::Create("Joystick")->AddComponent<Joystick>();
        Joystick::SetJoystickType(Game::Level::ControlType::Mix);
    }
    void TearDown() override {
        Platform::Input::ResetForTests();
        EngineFixture::TearDown();
    }
    void Feed() {
        Platform::Input::BeginFrame();
        stick->Update();
    }
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, ADragDeflectsTheStickUpToItsRadius) {
    struct Case {
        float dx, dy, h, v;
    } cases[] = {{200, 0, 1, 0}, {60, 60, 60 / 85.0f, 60 / 85.0f}, {0, -300, 0, -1}};
    for (const auto& c : cases) {
        Platform::Input::FeedFingerDown(1, {100, 100});
        Feed();
        Platform::Input::FeedFingerMove(1, {100 + c.dx, 100 + c.dy});
        Feed();
        EXPECT_TRUE(stick->IsTouched);
        EXPECT_NEAR(stick->Horizontal, c.h, 1e-4f);
        EXPECT_NEAR(stick->Vertical, c.v, 1e-4f);
        Platform::Input::FeedFingerUp(1, {100 + c.dx, 100 + c.dy});
        Feed();
        EXPECT_FALSE(stick->IsTouched);
    }
}

TEST_F(JoystickTest, KeysDriveTheStickAndLetGoOfIt) {
    Platform::Input::FeedKey(Platform::KeyCode::W, true);
    Platform::Input::FeedKey(Platform::KeyCode::D, true);
    Feed();
    EXPECT_TRUE(stick->IsTouched);
    EXPECT_NEAR(stick->Horizontal, 0.7071f, 1e-3f);
    EXPECT_NEAR(stick->Vertical, 0.7071f, 1e-3f);
    Platform::Input::FeedKey(Platform::KeyCode::W, false);
    Platform::Input::FeedKey(Platform::KeyCode::D, false);
    Platform::Input::FeedKey(Platform::KeyCode::LeftArrow, true);
    Feed();
    EXPECT_NEAR(stick->Horizontal, -1, 1e-4f);
    Platform::Input::FeedKey(Platform::KeyCode::LeftArrow, false);
    Feed();
    EXPECT_FALSE(stick->IsTouched);
}

TEST_F(JoystickTest, AShortPressOnTheGroundIsATapWithItsPoint) {
    auto* cam = Platform::GameObject::Create("Cam");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 17, -11});
    cam->transform()->SetEulerAngles({52, 0, 0});
    cam->AddComponent<Platform::Camera>();
    const Platform::Vector3 screen =
        cam->GetComponent<Platform::Camera>()->WorldToScreenPoint({-2.5f, 0, 1.9f});
    Platform::Input::FeedFingerDown(1, {screen.x, screen.y});
    Feed();
    Platform::Input::FeedFingerUp(1, {screen.x, screen.y});
    Feed();
    ASSERT_TRUE(stick->IsRayCasted);
    EXPECT_TRUE(stick->IsNewRayCasted);
    EXPECT_NEAR(stick->RayCastHit.point.x, -2.5f, 0.05f);
    EXPECT_NEAR(stick->RayCastHit.point.z, 1.9f, 0.05f);
    // Under the stick-only scheme the same tap does nothing.
    stick->IsRayCasted = stick->IsNewRayCasted = false;
    Joystick::SetJoystickType(Game::Level::ControlType::JoyStick);
    Platform::Input::FeedFingerDown(1, {screen.x, screen.y});
    Feed();
    Platform::Input::FeedFingerUp(1, {screen.x, screen.y});
    Feed();
    EXPECT_FALSE(stick->IsRayCasted);
}

class PlayerBuffsTest : public LevelTest::LevelFixture {};

TEST_F(PlayerBuffsTest, JunkBuffTextsAreClearedAndBuffSecondsNeverWrap) {
    Game::Level::PlayerController player(nullptr, *context);
    for (const char* junk : {"abc", "3", "1_2_3", "x_5", "7_-4", "99999999999_1"}) {
        SCOPED_TRACE(junk);
        LevelTest::LogCapture log;
        gm->Model->SavePlaceIsUsed("x", false);  // any write keeps the store warm
        Platform::PlayerPrefs::SetString("SpeedBuffData", junk);
        Platform::PlayerPrefs::SetString("CarryBuffData", junk);
        player.ResumeBuffSpeed();
        player.ResumeBuffCarry();
        EXPECT_EQ(gm->Model->LoadSpeedBuffData(), "");
        EXPECT_EQ(gm->Model->LoadCarryBuffData(), "");
        EXPECT_EQ(player.RemainBuffTime(), 0);
        EXPECT_TRUE(log.Has("SpeedBuffData"));
    }
    player.SetRemainBuffTimeSeconds(static_cast<long long>(std::numeric_limits<int>::max()) + 100);
    EXPECT_EQ(player.RemainBuffTime(), std::numeric_limits<int>::max());
    player.SetRemainBuffTimeSeconds(-5);
    EXPECT_EQ(player.RemainBuffTime(), 0);
    EXPECT_EQ(player.GetMountTypeFromIndex(), Orl::Config::MountType::None) << "no view, no mount";
    player.Dispose();
}

}  // namespace
