// The player's input: the floating stick from a drag, keys driving the same stick, a short press
// cast onto the ground as a walk destination, and the buffs' saved texts read safely.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "game/core/config/FirebaseManager.h"
#include "game/level/characters/Joystick.h"
#include "game/level/characters/PlayerController.h"
#include "game/ui/ControlType.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/core/config/ScriptedRemoteConfig.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::Level::Joystick;

namespace {

// Raw finger and key events go into the input layer, Feed steps one frame, and the tests read what
// the stick made of it from its public fields. The chosen scheme is static to Joystick and also
// lives in the preferences, so a change made through the control settings, a remote value or the
// saved key can be checked from either side. Because input, preferences and the remote config
// manager outlive a single test, they are reset around the tests. The last fixture works on the
// player controller instead, with saved buff texts as its input.
class JoystickTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The memory store has to be in place before SetJoystickType below, because that call
        // saves its choice under the joystick key.
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Platform::Input::ResetForTests();
        stick = Platform::GameObject::Create("Joystick")->AddComponent<Joystick>();
        Joystick::SetJoystickType(Game::Level::ControlType::Mix);
    }
    void TearDown() override {
        Platform::Input::ResetForTests();
        EngineFixture::TearDown();
        // The store is taken away last, so that anything the base teardown runs still has one to
        // use.
        Platform::PlayerPrefs::SetStore(nullptr);
    }
    // Steps one input frame by calling the stick's Update by hand. Events fed between two calls
    // are therefore seen together, and a press and its move need a Feed each to count as two
    // frames.
    void Feed() {
        Platform::Input::BeginFrame();
        stick->Update();
    }
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, ADragDeflectsTheStickUpToItsRadius) {
    struct Case {
        // The radius is 85: a drag of (60, 60) is about 84.9 long, just inside, so each axis is 60
        // / 85, while 200 and 300 are cut to a full 1.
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
        // The finger is lifted in every row, because the next row presses the same finger id again
        // at a new start.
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
    // Two keys give a diagonal of length 1, not 1 on each axis: 1 / sqrt(2) is 0.7071.
    EXPECT_NEAR(stick->Horizontal, 0.7071f, 1e-3f);
    EXPECT_NEAR(stick->Vertical, 0.7071f, 1e-3f);
    Platform::Input::FeedKey(Platform::KeyCode::W, false);
    Platform::Input::FeedKey(Platform::KeyCode::D, false);
    // Both releases and the new key fall into one frame, so the stick swings straight to the left
    // without being let go in between.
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
    // From a height of 17, looking down by 52 degrees, the middle of the view meets the ground
    // about 13.3 ahead, near z = 2.3. The chosen point lies close to that, well in view.
    cam->transform()->SetPosition({0, 17, -11});
    cam->transform()->SetEulerAngles({52, 0, 0});
    cam->AddComponent<Platform::Camera>();
    const Platform::Vector3 screen =
        cam->GetComponent<Platform::Camera>()->WorldToScreenPoint({-2.5f, 0, 1.9f});
    Platform::Input::FeedFingerDown(1, {screen.x, screen.y});
    Feed();
    // The finger goes up where it went down, one frame later, which makes this a tap and not a
    // drag.
    Platform::Input::FeedFingerUp(1, {screen.x, screen.y});
    Feed();
    ASSERT_TRUE(stick->IsRayCasted);
    EXPECT_TRUE(stick->IsNewRayCasted);
    EXPECT_NEAR(stick->RayCastHit.point.x, -2.5f, 0.05f);
    EXPECT_NEAR(stick->RayCastHit.point.z, 1.9f, 0.05f);
    // Under the stick-only scheme the same tap does nothing.
    stick->IsRayCasted = stick->IsNewRayCasted = false;
    // Both flags were cleared by hand above, as a true left over from the first tap would fail the
    // last check whatever the new scheme does.
    Joystick::SetJoystickType(Game::Level::ControlType::JoyStick);
    Platform::Input::FeedFingerDown(1, {screen.x, screen.y});
    Feed();
    Platform::Input::FeedFingerUp(1, {screen.x, screen.y});
    Feed();
    EXPECT_FALSE(stick->IsRayCasted);
}

TEST_F(JoystickTest, TheSchemeChosenInTheControlPopupDecidesStickAndTapsAtOnce) {
    auto* cam = Platform::GameObject::Create("Cam");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 17, -11});
    cam->transform()->SetEulerAngles({52, 0, 0});
    cam->AddComponent<Platform::Camera>();
    const Platform::Vector3 ground = cam->GetComponent<Platform::Camera>()->WorldToScreenPoint({1, 0, 2});
    const Platform::Vector2 at{ground.x, ground.y};
    stick->Start();

    using Game::UI::ControlSettings;
    using UIType = Game::UI::ControlType;
    struct Case {
        UIType chosen;
        bool stick, tap;
    } cases[] = {{UIType::JoyStick, true, false}, {UIType::TapMove, false, true}, {UIType::Mix, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.chosen));
        ControlSettings::Set(c.chosen);
        // The popup and the level have separate enums, compared here as numbers. Their values must
        // stay in step, because the saved number is read back as the level's type.
        EXPECT_EQ(static_cast<int>(Joystick::JoystickType()), static_cast<int>(c.chosen));
        // A drag: the stick the walking state reads.
        Platform::Input::FeedFingerDown(1, at);
        Feed();
        Platform::Input::FeedFingerMove(1, {at.x + 200, at.y});
        Feed();
        EXPECT_EQ(stick->IsTouched, c.stick);
        EXPECT_NEAR(stick->Horizontal, c.stick ? 1.0f : 0.0f, 1e-4f);
        Platform::Input::FeedFingerUp(1, {at.x + 200, at.y});
        Feed();
        // The axis is put back by hand so that the 1 from a stick row cannot show up in the
        // taps-only row, which expects 0.
        stick->Horizontal = 0;
        // A short press: the destination the tap walk reads.
        Platform::Input::FeedFingerDown(1, at);
        Feed();
        Platform::Input::FeedFingerUp(1, at);
        Feed();
        EXPECT_EQ(stick->IsRayCasted, c.tap);
        EXPECT_EQ(stick->IsNewRayCasted, c.tap);
        // Without this the tap found in the TapMove row would still be set in the Mix row, which
        // would then pass without any tap of its own.
        stick->IsRayCasted = stick->IsNewRayCasted = false;
    }

    // Switching to taps only mid-drag lets go of the stick, so the player stops walking.
    Platform::Input::FeedFingerDown(1, at);
    Feed();
    Platform::Input::FeedFingerMove(1, {at.x, at.y + 50});
    Feed();
    ASSERT_TRUE(stick->IsTouched);
    ControlSettings::Set(UIType::TapMove);
    // No Feed comes between the choice and this check: the stick must be let go inside Set itself,
    // not on its next update.
    EXPECT_FALSE(stick->IsTouched);
    Platform::Input::FeedFingerUp(1, {at.x, at.y + 50});
    Feed();

    // The next level's stick starts from the saved choice; a destroyed stick hears no more.
    Joystick::SetJoystickType(Game::Level::ControlType::Mix);
    // Only the store is changed here while the running scheme is Mix, so JoyStick can come back
    // only if InitJoystickType reads the saved value.
    Platform::PlayerPrefs::SetInt("Joystick_Setting_Key", 1);
    Joystick::InitJoystickType();
    EXPECT_EQ(Joystick::JoystickType(), Game::Level::ControlType::JoyStick);
    // The count is compared with itself, so other listeners do not matter; destroying the stick
    // must take off exactly one.
    const int listeners = ControlSettings::Changed().ListenerCount();
    Platform::Object::DestroyImmediate(stick->gameObject());
    EXPECT_EQ(ControlSettings::Changed().ListenerCount(), listeners - 1);
}

// The scheme at a level's start: a saved one at once, else the remote one once it has arrived.
TEST_F(JoystickTest, TheSchemeWaitsForTheRemoteValueOnlyWhenNoneIsSaved) {
    using Brisko::Analytics::FirebaseManager;
    FirebaseManager::Instance().ResetForTests();
    Platform::Application::SetHeadlessFrameStep(0.5);
    Platform::PlayerPrefs::Store().DeleteKey("Joystick_Setting_Key");  // the fixture's own choice
    stick->Start();
    Frames(4);
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("Joystick_Setting_Key"))
        << "the built-in scheme is not saved over the remote one still to come";
    auto remote = std::make_shared<TestSupport::ScriptedRemoteConfig>();
    remote->remote = {{"control", 2}};
    // The scripted service goes in before Init, so that the values fetched are the test's own.
    FirebaseManager::Instance().SetService(remote);
    FirebaseManager::Instance().Init();
    ASSERT_TRUE(FirebaseManager::IsRemoteConfigAvailable.load());
    Frames(3);
    EXPECT_EQ(Joystick::JoystickType(), Game::Level::ControlType::TapMove);
    // The remote value is saved as well, so a later start finds a choice and has nothing to wait
    // for.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("Joystick_Setting_Key"), 2);

    // Offline, with a choice saved: it applies at once.
    FirebaseManager::Instance().ResetForTests();
    Platform::PlayerPrefs::SetInt("Joystick_Setting_Key", 1);
    auto* next = Platform::GameObject::Create("Joystick2")->AddComponent<Joystick>();
    next->Start();
    // No frame runs between Start and this check, so the saved scheme has to be applied within
    // Start.
    EXPECT_EQ(Joystick::JoystickType(), Game::Level::ControlType::JoyStick);
    FirebaseManager::Instance().ResetForTests();
}

class PlayerBuffsTest : public LevelTest::LevelFixture {};

TEST_F(PlayerBuffsTest, JunkBuffTextsAreClearedAndBuffSecondsNeverWrap) {
    Game::Level::PlayerController player(nullptr, *context);
    // Each text breaks the form of two numbers joined by an underscore in its own way: no
    // separator, a part too many, a part that is no number, a negative part, and a number too
    // large for an int.
    for (const char* junk : {"abc", "3", "1_2_3", "x_5", "7_-4", "99999999999_1"}) {
        SCOPED_TRACE(junk);
        // A new capture for each row keeps a message logged for an earlier text from satisfying
        // this one.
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
    player.SetRemainBuffTimeSeconds(-5);
    EXPECT_EQ(player.RemainBuffTime(), 0);
    // Saturated at the largest time, the buff is the permanent one (a later set cannot end it).
    player.SetRemainBuffTimeSeconds(static_cast<long long>(std::numeric_limits<int>::max()) + 100);
    EXPECT_EQ(player.RemainBuffTime(), std::numeric_limits<int>::max());
    EXPECT_EQ(player.GetMountTypeFromIndex(), Orl::Config::MountType::None) << "no view, no mount";
    player.Dispose();
}

}  // namespace
