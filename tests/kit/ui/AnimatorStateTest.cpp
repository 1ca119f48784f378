/*
 * Runs UIAnimator's static calls on a bare rect transform and checks the position, scale, angle
 * and alpha left after simulated time. Each test fills a UIAnimation record of one kind, passes it
 * with a target and a start value, and lets frames pass with Seconds. The record's kind and its
 * Enabled flags decide whether a state or punch call does anything, while the tween builders
 * ignore the flag. Calls may write corrected values back into the record, so it is checked along
 * with the target. Counters captured by the callbacks show how often an animation started and
 * completed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kit/ui/UIAnimator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/kit/ui/UITestSupport.h"

using Dask::UI::AnimationType;
using Dask::UI::UIAnimation;
using Dask::UI::UIAnimator;

namespace {

class AnimatorStateTest : public UITest::UIFixture {
protected:
    Platform::UI::RectTransform* Target() {
        auto* go = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Target");
        return go->GetComponent<Platform::UI::RectTransform>();
    }
};

TEST_F(AnimatorStateTest, StateMovesIntoTheOffsetAndStaysOnRealTime) {
    auto* t = Target();
    t->SetAnchoredPosition({10, 10});
    t->SetLocalScale({1, 1, 1});
    UIAnimation a(AnimationType::State);
    a.Move.Enabled = a.Scale.Enabled = a.Fade.Enabled = true;
    a.Move.By = {5, -5, 9};
    a.Move.Duration = a.Scale.Duration = a.Fade.Duration = 0.2f;
    // The goal is the start value plus By: 1 + 0.5 gives 1.5 on x and y. The 3 on z is dropped and
    // written back to the record as 0.
    a.Scale.By = {0.5f, 0.5f, 3};
    a.Fade.By = -2;  // clamped at 0
    int started = 0, completed = 0;
    Platform::Time::SetTimeScale(0);  // a paused game still animates its interface
    UIAnimator::MoveState(
        t, a, {0, 0, 0}, [&] { ++started; }, [&] { ++completed; });
    UIAnimator::ScaleState(t, a, {1, 1, 1});
    // Target() adds no CanvasGroup, so the one read below was added by the fade.
    UIAnimator::FadeState(t, a, 1);
    Seconds(0.5);
    Platform::Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(t->anchoredPosition().x, 5) << "from where it was to start value + By";
    EXPECT_FLOAT_EQ(t->anchoredPosition().y, -5);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(t->localScale().z, 1) << "depth scale untouched";
    EXPECT_FLOAT_EQ(a.Scale.By.z, 0);
    EXPECT_FLOAT_EQ(t->gameObject()->GetComponent<Platform::UI::CanvasGroup>()->alpha, 0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(t->anchoredPosition().x, 5) << "it stays";

    // Another kind, or a disabled part, does nothing.
    UIAnimation other(AnimationType::Punch);
    other.Move = a.Move;
    UIAnimator::MoveState(t, other, {100, 100, 0});
    a.Move.Enabled = false;
    UIAnimator::MoveState(t, a, {100, 100, 0});
    Seconds(0.3);
    EXPECT_FLOAT_EQ(t->anchoredPosition().x, 5);
}

TEST_F(AnimatorStateTest, LoopSwingsAroundItsStartAndEndsOnceWhetherDoneOrStopped) {
    auto* t = Target();
    t->SetAnchoredPosition({3, 7});
    UIAnimation a(AnimationType::Loop);
    a.Move.Enabled = true;
    // The loop runs between start - By and start + By, here x -10 and 10. The intro takes half a
    // duration, 0.1 s, from (3, 7) to the first end; each of the two loops then takes 0.2 s, so
    // the last one ends at 0.5 s, back on -10.
    a.Move.By = {10, 0, 0};
    a.Move.Duration = 0.2f;
    a.Move.NumberOfLoops = 2;
    int started = 0, completed = 0;
    UIAnimator::MoveLoop(
        t, a, {0, 0, 0}, [&] { ++started; }, [&] { ++completed; });
    Seconds(0.11);
    EXPECT_NEAR(t->anchoredPosition().x, -10, 0.5) << "half a period to A";
    EXPECT_EQ(started, 1);
    Seconds(0.2);
    EXPECT_NEAR(t->anchoredPosition().x, 10, 0.5) << "then to B";
    Seconds(0.3);
    EXPECT_NEAR(t->anchoredPosition().x, -10, 0.5) << "and back: two loops, yoyo";
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(t->anchoredPosition().y, 0);

    // Endless fade between clamped bounds, stopped midway: the completion runs once.
    a.Reset(AnimationType::Loop);
    a.Fade.Enabled = true;
    a.Fade.From = -1;
    a.Fade.To = 0.5f;
    a.Fade.Duration = 0.2f;
    completed = 0;
    UIAnimator::FadeLoop(t, a, {}, [&] { ++completed; });
    EXPECT_FLOAT_EQ(a.Fade.From, 0);
    Seconds(1.05);
    const float alpha = t->gameObject()->GetComponent<Platform::UI::CanvasGroup>()->alpha;
    EXPECT_GE(alpha, 0);
    EXPECT_LE(alpha, 0.5f);
    EXPECT_EQ(completed, 0) << "endless";
    UIAnimator::StopAnimations(t, AnimationType::Loop, false);
    Seconds(0.1);
    EXPECT_EQ(completed, 1);
}

TEST_F(AnimatorStateTest, ResetPutsARunningAnimationBackToItsStartAndHoldsIt) {
    auto* t = Target();
    t->SetAnchoredPosition({10, 10});
    UIAnimation a(AnimationType::State);
    a.Move.Enabled = true;
    a.Move.By = {-10, -10, 0};
    a.Move.Duration = 0.4f;
    int completed = 0;
    UIAnimator::MoveState(t, a, {0, 0, 0}, {}, [&] { ++completed; });
    Seconds(0.2);
    // An assertion, because the check after the reset would pass for nothing if the target had
    // never left 10.
    ASSERT_LT(t->anchoredPosition().x, 9.9f) << "the move is under way";

    // A reset of another kind leaves it running.
    UIAnimator::ResetAnimations(t, AnimationType::Punch, true);
    Seconds(0.05);
    const float moving = t->anchoredPosition().x;
    ASSERT_LT(moving, 9.9f);

    UIAnimator::ResetAnimations(t, AnimationType::State, true);
    EXPECT_FLOAT_EQ(t->anchoredPosition().x, 10) << "back where the move began";
    EXPECT_FLOAT_EQ(t->anchoredPosition().y, 10);
    // The wait is longer than the whole 0.4 s move, so a replay or a completion would show.
    Seconds(1);
    EXPECT_FLOAT_EQ(t->anchoredPosition().x, 10) << "paused, not replayed";
    EXPECT_EQ(completed, 0);

    UIAnimator::ResetAnimations(nullptr, AnimationType::State, true);  // a gone target: nothing
}

TEST_F(AnimatorStateTest, PunchShakesThenSettlesBackAndCompletesOnlyAfterTheSettle) {
    auto* t = Target();
    UIAnimation a(AnimationType::Punch);
    a.Scale.Enabled = true;
    a.Scale.By = {0.3f, 0.3f, 5};
    a.Scale.Duration = 0.2f;
    int started = 0, completed = 0;
    float scaleWhenDone = 0;
    UIAnimator::ScalePunch(
        t, a, {1, 1, 1}, [&] { ++started; },
        [&] {
            ++completed;
            // Read inside the callback to prove that the settle had finished before the completion
            // ran, and not merely soon after.
            scaleWhenDone = t->localScale().x;
        });
    EXPECT_FLOAT_EQ(a.Scale.By.z, 0) << "the record keeps the flattened depth";
    EXPECT_FLOAT_EQ(a.Copy().Scale.By.z, 0);
    // 0.21 s ends the 0.2 s punch but not the settle after it; the next 0.1 s ends that too.
    Seconds(0.21);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 0) << "the settle still runs";
    Seconds(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(scaleWhenDone, 1) << "settled on its resting scale";
    EXPECT_FLOAT_EQ(t->localScale().z, 1);

    // A record of another kind does not punch, nor a disabled part.
    UIAnimation state(AnimationType::State);
    state.Move.Enabled = true;
    state.Move.By = {50, 0, 0};
    UIAnimator::MovePunch(t, state, {0, 0, 0}, {}, [&] { ++completed; });
    a.Move = state.Move;
    a.Move.Enabled = false;
    UIAnimator::MovePunch(t, a, {0, 0, 0}, {}, [&] { ++completed; });
    Seconds(0.5);
    EXPECT_EQ(completed, 1);
    // The refused calls must not leave a tween behind on the target either.
    EXPECT_FALSE(Platform::Tweening::TweenManager::Instance().IsTweeningTarget(t->GetInstanceID(), true));
}

TEST_F(AnimatorStateTest, BuildersGiveOneTweenOnRealTimeThatTheCallerTagsAndLoopsStartPaused) {
    auto* t = Target();
    t->SetAnchoredPosition({0, 0});
    UIAnimation a(AnimationType::Show);
    a.Move.Duration = a.Scale.Duration = 0.2f;
    Platform::Time::SetTimeScale(0);
    auto move = UIAnimator::MoveTween(t, a, {40, 20, 0});
    auto scale = UIAnimator::ScaleTween(t, a, {2, 2, 7});
    move->SetId("mine");
    Seconds(0.3);
    Platform::Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(t->anchoredPosition().x, 40) << "builders run on real time, disabled part or not";
    EXPECT_FLOAT_EQ(t->localScale().z, 1) << "depth scale kept at 1";

    // A loop's swing is built paused between the loop positions, and stops with its target.
    UIAnimation loop(AnimationType::Loop);
    // Around (10, 10) this gives A at (5, 9) and B at (15, 11). One loop ends on B, hence the 15
    // after Play.
    loop.Move.By = {5, 1, 0};
    loop.Move.Duration = 0.1f;
    loop.Move.NumberOfLoops = 1;
    EXPECT_FLOAT_EQ(UIAnimator::MoveLoopPositionA(loop, {10, 10, 0}).x, 5);
    EXPECT_FLOAT_EQ(UIAnimator::MoveLoopPositionB(loop, {10, 10, 0}).y, 11);
    auto swing = UIAnimator::MoveLoopTween(t, loop, {10, 10, 0});
    Seconds(0.2);
    EXPECT_FLOAT_EQ(t->anchoredPosition().x, 40) << "paused until the intro starts it";
    swing->Play();
    Seconds(0.2);
    EXPECT_FLOAT_EQ(t->anchoredPosition().x, 15);
    auto again = UIAnimator::RotateLoopTween(t, loop, {0, 0, 0});
    int completed = 0;
    again->OnComplete([&] { ++completed; });
    again->Play();
    // The rotation is already playing, so its tween has to stop with the target and drop its
    // completion.
    Platform::Object::Destroy(t->gameObject());
    Seconds(0.3);
    EXPECT_EQ(completed, 0) << "a destroyed target stops its tweens untouched";
}

TEST_F(AnimatorStateTest, RotationsTurnFromTheWrittenAnglesAndFastTakesTheShortWay) {
    // Half way through a linear 0.2 s turn, how far the z angle is from where it should be.
    auto halfWay = [&](Dask::UI::RotateMode mode, float from, float to) {
        auto* t = Target();
        UIAnimation a(AnimationType::Show);
        a.Rotate.Enabled = true;
        a.Rotate.RotateMode = mode;
        a.Rotate.Duration = 0.2f;
        UIAnimator::Rotate(t, a, {0, 0, from}, {0, 0, to}, false);
        Seconds(0.1);
        return t->localEulerAngles().z;
    };
    // Compares round the circle, as the angle may be read as 345 where -15 is expected: the
    // difference of 360 folds to 0. Likewise 359 against 0 gives min(359, 1) = 1.
    auto near = [](float angle, float expected) {
        const float d = std::fmod(std::fabs(angle - expected), 360.0f);
        return std::min(d, 360.0f - d) < 3.0f;
    };
    using Dask::UI::RotateMode;
    // Half way from -30 is -15; starting from 330 it would be 165. The next two go from 350 to 10:
    // back through 340 degrees, passing 180, or forward through 20, passing 0.
    EXPECT_TRUE(near(halfWay(RotateMode::FastBeyond360, -30, 0), -15)) << "not from 330 the long way";
    EXPECT_TRUE(near(halfWay(RotateMode::FastBeyond360, 350, 10), 180)) << "the whole difference";
    EXPECT_TRUE(near(halfWay(RotateMode::Fast, 350, 10), 0)) << "across 0, not back round";
    EXPECT_TRUE(near(halfWay(RotateMode::FastBeyond360, 0, 720), 0)) << "two full turns";
}

}  // namespace
