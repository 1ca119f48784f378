/*
 * Plays UI and transform effects on a virtual frame clock and checks what they do to colours,
 * scales, rotations, positions and texts. A test starts an effect, advances it with Run, and looks
 * at it midway or at its end. The tween manager is one shared instance, so the fixture empties it
 * around each test and Running() counts only the current test's tweens. Two rules recur: a restart
 * replaces the running tween instead of stacking another, and disabling the object ends it.
 */
#include <gtest/gtest.h>

#include "kit/effects/RectTransformDoJump.h"
#include "kit/effects/TransformDoJump.h"
#include "kit/effects/TweenDoText.h"
#include "kit/effects/UIFadeEffect.h"
#include "kit/effects/UIMoveLoopEffect.h"
#include "kit/effects/UIPunchScaleEffect.h"
#include "kit/effects/UIPunchScaleLimitCountEffect.h"
#include "kit/effects/UIShakeEffect.h"
#include "kit/ui/ButtonAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Brisko::Utils;
using Platform::GameObject;
using Platform::Vector3;
using Platform::Tweening::TweenManager;

namespace {
// Frames of 1/60 s on the virtual clock, with the tweens moved once per frame.
class KitEffectsTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TweenManager::Instance().KillAll();
    }
    void TearDown() override {
        // Done before the base tear-down, the reverse of SetUp, so that no tween outlives the
        // engine state it was started in.
        TweenManager::Instance().KillAll();
        EngineFixture::TearDown();
    }
    static void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, as the cast alone would drop a frame when the
        // product falls just short of a whole number. 0.4 s gives 24 frames.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        // The frame loop updates the tweens once per frame.
        for (int i = 0; i < frames; ++i) Frames(1);
    }
    static size_t Running() { return TweenManager::Instance().ActiveCount(); }
};
}  // namespace

TEST_F(KitEffectsTest, FadeRaisesItsEventOnceThenRestoresOpacity) {
    auto* fade = GameObject::Create("fade")->AddComponent<UIFadeEffect>();
    Platform::Color image{1, 0, 0, 1}, text{0, 0, 1, 1};
    // A target is a getter and a setter, so plain local colours stand for widgets. They must
    // outlive the fade, since the lambdas hold references.
    fade->AddTarget({[&] { return image; }, [&](const Platform::Color& c) { image = c; }});
    fade->AddTarget({[&] { return text; }, [&](const Platform::Color& c) { text = c; }});
    int finished = 0;
    // A value no fade produces, so the later 0 proves that the listener ran and read the colour.
    float alphaAtFinish = -1;
    fade->OnFinishFadeEffect.AddListener([&] {
        ++finished;
        alphaAtFinish = image.a;
    });
    fade->Show();
    Run(0.4f);
    // The wide bounds only ask that the fade is under way, whatever its easing.
    EXPECT_GT(image.a, 0.05f);
    EXPECT_LT(image.a, 0.95f);
    EXPECT_FLOAT_EQ(image.a, text.a);
    EXPECT_FLOAT_EQ(image.r, 1.0f);  // only alpha moves
    fade->Show();                    // restarts: the first fade is killed
    EXPECT_EQ(Running(), 1u);
    Run(1.0f);
    // A surviving first fade would have raised the event a second time.
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(alphaAtFinish, 0.0f);  // raised before the reset
    EXPECT_FLOAT_EQ(image.a, 1.0f);
    EXPECT_FLOAT_EQ(text.a, 1.0f);
}

TEST_F(KitEffectsTest, PunchScaleRunsWhileEnabledAndRestoresWhenDisabled) {
    auto* go = GameObject::Create("punch");
    // Inactive while being set up, so that originScale is in place before enabling starts the
    // punch.
    go->SetActive(false);
    auto* punch = go->AddComponent<UIPunchScaleEffect>();
    punch->originScale = {2, 2, 2};
    // The second round shows that a disabled effect starts again cleanly from the same scale.
    for (int round = 0; round < 2; ++round) {
        go->SetActive(true);
        EXPECT_EQ(Running(), 1u);  // re-enabling never stacks a second tween
        Run(0.2f);
        EXPECT_NE(go->transform()->localScale(), (Vector3{2, 2, 2}));
        go->SetActive(false);
        EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 2}));
        EXPECT_EQ(Running(), 0u);
    }
}

// The UI kit has a punch effect of the same class name: a copied object keeps each one as it was
// (both under one name, copying one built the other).
TEST_F(KitEffectsTest, BothPunchEffectsSurviveACopyAsThemselves) {
    auto* go = GameObject::Create("punches");
    go->AddComponent<UIPunchScaleEffect>();
    go->AddComponent<Dask::UI::UIPunchScaleEffect>();
    GameObject* copy = Platform::Object::Instantiate(go, nullptr);
    ASSERT_NE(copy, nullptr);
    // A copy holding one of the classes twice would leave one of these lookups null.
    EXPECT_NE(copy->GetComponent<UIPunchScaleEffect>(), nullptr);
    EXPECT_NE(copy->GetComponent<Dask::UI::UIPunchScaleEffect>(), nullptr);
}

TEST_F(KitEffectsTest, LimitedPunchPlaysForwardAndBackAndEndsAtTheOrigin) {
    auto* go = GameObject::Create("limited");
    auto* punch = go->AddComponent<UIPunchScaleLimitCountEffect>();
    punch->ShowEffect();
    punch->ShowEffect();
    EXPECT_EQ(Running(), 1u);
    // The checks fall at 0.25 s, 0.75 s and 1.15 s: grown in the first pass, still playing in the
    // second, and finished.
    Run(0.25f);
    EXPECT_GT(go->transform()->localScale().x, 1.01f);
    Run(0.5f);
    EXPECT_TRUE(punch->IsPlaying());  // the second (backward) pass
    Run(0.4f);
    EXPECT_FALSE(punch->IsPlaying());
    EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(KitEffectsTest, ShakeRecordsTheRotationInProgressAsItsNewOrigin) {
    auto* go = GameObject::Create("shake");
    go->SetActive(false);
    auto* shake = go->AddComponent<UIShakeEffect>();
    // Cleared before activation, so that nothing plays and records an origin before the first
    // explicit Play.
    shake->_autoPlay = false;
    go->SetActive(true);
    // This starting value differs from the object's own rotation, which shows that the origin is
    // recorded by Play and not on enabling.
    EXPECT_EQ(shake->originAngle(), (Vector3{1, 1, 1}));  // before the first Play
    go->transform()->SetLocalEulerAngles({0, 0, 20});
    shake->Play();
    Run(0.1f);
    const Vector3 midway = go->transform()->localEulerAngles();
    // Called in mid-shake, so the tilted angle of this moment replaces the 20 degrees as the
    // origin.
    shake->Play();
    EXPECT_EQ(shake->originAngle(), midway);
    EXPECT_EQ(Running(), 1u);
    Run(0.1f);
    shake->ForceStop();
    // Stopping returns to the angle recorded by the second Play, not to the 20 degrees set at
    // first.
    EXPECT_EQ(go->transform()->localRotation(), Platform::Quaternion::Euler(midway));
    EXPECT_EQ(Running(), 0u);
}

TEST_F(KitEffectsTest, MoveLoopGoesBackAndForthAndStopsWhereItIsWhenDisabled) {
    auto* go = GameObject::Create("move");
    go->SetActive(false);
    auto* move = go->AddComponent<UIMoveLoopEffect>();
    move->_fromPos = {0, 0};
    move->_endPos = {10, 0};
    move->_time = 0.5f;
    go->SetActive(true);
    // One leg takes 0.5 s, so the object is at the far end now and about halfway back at 0.75 s.
    Run(0.5f);
    EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 0.3f);  // on its way back
    go->SetActive(false);
    // Read after disabling and compared with a later reading: the object stays where it was,
    // unlike the punch, which puts its scale back.
    const float stoppedAt = go->transform()->localPosition().x;
    Run(0.2f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, stoppedAt);
}

TEST_F(KitEffectsTest, TypingDurationFollowsTheMessageLengthWithAMinimum) {
    auto* typer = GameObject::Create("typer")->AddComponent<TweenDoText>();
    struct Case {
        size_t characters;
        float seconds;
    };
    // Ten characters get the minimum of 1.3 s; fifty are enough to go above it.
    for (const Case c : {Case{10, 1.3f}, Case{50, 2.0f}})
        EXPECT_FLOAT_EQ(typer->DurationFor(std::string(c.characters, 'a')), c.seconds);
    EXPECT_FLOAT_EQ(typer->DurationFor("ệệệệệệệệệệ"), 1.3f);  // characters, not bytes
}

TEST_F(KitEffectsTest, TypingCompletesOnceAndStopShowsTheWholeMessage) {
    auto* go = GameObject::Create("typer");
    auto* typer = go->AddComponent<TweenDoText>();
    std::string shown;
    typer->SetTextTarget([&](const std::string& s) { shown = s; });
    int firstDone = 0, secondDone = 0;
    typer->Play(std::string("Hello there"), 0, 1, [&] { ++firstDone; });
    Run(0.5f);
    EXPECT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), 11u);
    typer->Play(std::string("Bye"), 0, 1, [&] { ++secondDone; });  // the first callback is dropped
    // A new Play blanks the text at once, before any frame has run.
    EXPECT_EQ(shown, "");
    // Longer than the 1.3 s minimum that a three-letter message gets.
    Run(1.4f);
    EXPECT_EQ(shown, "Bye");
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(typer->IsTweenerRunning());

    int stopped = 0;
    typer->Play(std::string("Stop me"), 0, 1, [&] { ++stopped; });
    typer->Stop();
    EXPECT_EQ(shown, "Stop me");
    // Stop finishes the message and calls back at once; running on past the normal end must not
    // call back again.
    EXPECT_EQ(stopped, 1);
    Run(1.5f);
    EXPECT_EQ(stopped, 1);

    int silent = 0;
    typer->Play(std::string("Hidden"), 0, 1, [&] { ++silent; });
    go->SetActive(false);  // killed without its callback
    go->SetActive(true);
    Run(1.5f);
    EXPECT_EQ(silent, 0);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(KitEffectsTest, RectJumpLandsAndHidesItsObjectAfterDurationAndDelay) {
    auto* go = GameObject::Create("flyer");
    auto* jump = go->AddComponent<RectTransformDoJump>();
    // The routine runs on a separate object because the jump hides its own when it ends.
    auto* runner =
        GameObject::Create("runner")->AddComponent<UIMoveLoopEffect>();  // any behaviour runs routines
    runner->StartCoroutine(
        jump->Play({0, 0}, {10, 5}, 1.0f, 0.5f, 2, 1, Platform::Tweening::Ease::Linear, true));
    EXPECT_EQ(go->transform()->position(), (Vector3{0, 0, 0}));
    Run(1.0f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_GT(go->transform()->position().y, 0.0f);
    // Now at 1.55 s, just past duration plus delay, 1.0 + 0.5. At 1.0 s the object was still
    // visible.
    Run(0.55f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->position(), (Vector3{10, 5, 0}));
}

TEST_F(KitEffectsTest, TransformJumpNeedsBothEndsAndIsKilledWhenDisabled) {
    auto* from = GameObject::Create("from");
    auto* to = GameObject::Create("to");
    to->transform()->SetPosition({4, 0, 0});
    auto* go = GameObject::Create("jumper");
    auto* jump = go->AddComponent<TransformDoJump>();
    jump->Duration = 0.5f;
    jump->Offset = {0, 1, 0};
    int completed = 0;
    jump->OnComplete.AddListener([&] { ++completed; });
    jump->FromTrans = from->transform();
    // With only one end set, Play returns without starting a tween and raises no error.
    jump->Play();  // no target transform: nothing
    EXPECT_EQ(Running(), 0u);
    jump->ToTrans = to->transform();
    jump->Play();
    jump->Play();
    EXPECT_EQ(Running(), 1u);
    Run(0.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(go->activeSelf());
    // The landing point is the target plus the offset: (4, 0, 0) + (0, 1, 0).
    EXPECT_EQ(go->transform()->position(), (Vector3{4, 1, 0}));

    // The finished jump hid the object, so Play has to show it again before moving it.
    jump->Play();
    EXPECT_TRUE(go->activeSelf());
    Run(0.2f);
    // Disabled 0.2 s into a 0.5 s jump. The count stays at 1 because a killed jump does not raise
    // OnComplete.
    go->SetActive(false);
    Run(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Running(), 0u);
}
