/*
 * Tests sequences, which place tweens, gaps and callbacks on one timeline that a manager advances.
 * Children are made by the manager first and then handed to a sequence, which from then on moves
 * them and decides when they die. The tests step time by hand and compare the plain floats the
 * tweens write and a log of callback names, so both the values and the order of events are
 * checked. Building must be finished before the first update, because a started sequence accepts
 * no more children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"

using namespace Platform::Tweening;

namespace {

// The tweens hold references to these members, so each test sees every write directly.
struct SequenceTest : ::testing::Test {
    TweenManager tweens;
    float a = 0, b = 0;
    std::vector<std::string> log;

    // Linear easing makes the expected values simple proportions of time. The pointer is returned
    // because Append and Join take the tween itself.
    TweenerPtr<float> Linear(float& v, float end, float duration) {
        auto t = tweens.To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
    // Scaled and unscaled time get the same step, so the choice of clock makes no difference here.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }
};

}  // namespace

TEST_F(SequenceTest, TimelineOfAppendJoinInsertIntervalsAndCallbacks) {
    auto s = tweens.CreateSequence();
    // Join starts with the tween appended last, not after it. The final PrependInterval moves
    // everything already placed: the first a runs 0.5..1.5, b 2..3, the joined a 2..2.5, and the
    // inserted callback sits at 0.75.
    s->Append(Linear(a, 10, 1.0f))    // a: 0..1
        .AppendInterval(0.5f)         // gap: 1..1.5
        .Append(Linear(b, 10, 1.0f))  // b: 1.5..2.5
        .Join(Linear(a, 20, 0.5f))    // a again: 1.5..2
        .InsertCallback(0.25f, [&] { log.push_back("cb 0.25"); })
        .AppendCallback([&] { log.push_back("cb end"); })
        .PrependInterval(0.5f)  // everything 0.5 later
        .OnComplete([&] { log.push_back("complete"); });
    // 0.5 in front, 1 for a, 0.5 of gap and 1 for b; the joined tween ends before b and adds
    // nothing.
    EXPECT_FLOAT_EQ(s->Duration(), 3.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_TRUE(log.empty());
    Step(0.5f);  // 1.0
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"cb 0.25"}));
    Step(1.0f);  // 2.0: first a done, gap over, b and the joined a half way through their first 0.5 s
    EXPECT_FLOAT_EQ(a, 10.0f);
    // With the shift, 2.0 is exactly where b begins, so it has not moved yet.
    EXPECT_FLOAT_EQ(b, 0.0f);
    Step(0.5f);  // 2.5
    EXPECT_FLOAT_EQ(a, 20.0f);
    EXPECT_FLOAT_EQ(b, 5.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(b, 10.0f);
    // The callback at the very end and the completion fall in the same frame, and the timeline
    // callback comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"cb 0.25", "cb end", "complete"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, ChildCallbacksAndDelaysRunInsideTheSequence) {
    auto first = Linear(a, 1, 0.5f);
    first->OnStart([&] { log.push_back("first start"); }).OnComplete([&] {
        log.push_back("first complete");
    });
    auto second = Linear(b, 1, 0.5f);
    second->SetDelay(0.5f).OnStart([&] { log.push_back("second start"); });
    auto s = tweens.CreateSequence();
    s->Append(first).Append(second).OnStart([&] { log.push_back("seq start"); });
    // A child's delay takes up room on the timeline: 0.5 for the first, then 0.5 of delay and 0.5
    // of movement.
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // the children are the sequence's now
    Step(0.6f);
    // At 0.6 the second child is 0.1 into its delay, so its start is not reported yet.
    EXPECT_EQ(log, (std::vector<std::string>{"seq start", "first start", "first complete"}));
    Step(0.5f);  // 1.1: second past its delay
    EXPECT_EQ(log.back(), "second start");
    // 1.1 less the first child and the delay leaves 0.1 of a 0.5 second tween, which is 0.2 of the
    // way.
    EXPECT_NEAR(b, 0.2f, 1e-5f);
}

TEST_F(SequenceTest, RestartAndYoyoLoops) {
    struct Case {
        LoopType type;
        float at;
        float expectA, expectB;
        int calls;  // of the callback at 1.5, fired each time a pass crosses it
    };
    // a: 0 -> 10 in 0..1, b: 0 -> 10 in 1..2, the sequence looping twice.
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 5.0f, 0.0f, 1}, {LoopType::Restart, 3.5f, 10.0f, 5.0f, 2},
        {LoopType::Yoyo, 2.5f, 10.0f, 5.0f, 2},   {LoopType::Yoyo, 3.5f, 5.0f, 0.0f, 2},
        {LoopType::Yoyo, 5.0f, 0.0f, 0.0f, 2},
    };
    for (const Case& c : cases) {
        TweenManager m;
        float va = 0, vb = 0;
        int calls = 0;
        auto s = m.CreateSequence();
        // SetEase returns a reference, so shared_from_this is needed to get back the shared
        // pointer that Append takes.
        s->Append(m.To<float>([&] { return va; }, [&](const float& x) { va = x; }, 10.0f, 1.0f)
                      ->SetEase(Ease::Linear)
                      .shared_from_this())
            .Append(m.To<float>([&] { return vb; }, [&](const float& x) { vb = x; }, 10.0f, 1.0f)
                        ->SetEase(Ease::Linear)
                        .shared_from_this())
            .InsertCallback(1.5f, [&] { ++calls; })
            .SetLoops(2, c.type);
        // Quarter-second steps add up exactly in binary, and the small slack guards against an
        // extra step; 2.5 takes ten updates.
        for (float t = 0; t < c.at - 1e-4f; t += 0.25f) m.Update(0.25f, 0.25f);
        EXPECT_NEAR(va, c.expectA, 1e-4f) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_NEAR(vb, c.expectB, 1e-4f) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(calls, c.calls) << static_cast<int>(c.type) << " at " << c.at;
    }
}

TEST_F(SequenceTest, NestedSequenceKillRewindAndBuildRules) {
    auto inner = tweens.CreateSequence();
    inner->Append(Linear(a, 10, 1.0f));
    auto outer = tweens.CreateSequence();
    // The inner sequence fills 0.5..1.5 of the outer one. Auto-kill is off because the outer
    // sequence is rewound and restarted after it completes.
    outer->AppendInterval(0.5f).Append(inner).SetId("outer").SetAutoKill(false);
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 5.0f);

    // A started sequence takes nothing more, and a tween cannot sit in two sequences.
    auto late = Linear(b, 1, 1.0f);
    outer->Append(late);
    EXPECT_FALSE(late->IsInSequence());
    inner->Kill();  // children die with their sequence only
    EXPECT_TRUE(inner->IsActive());

    // Only the outer sequence counts as rewound, though its children go back with it. Rewinding
    // leaves it paused, hence the Play that follows.
    EXPECT_EQ(tweens.RewindById("outer"), 1);
    EXPECT_FLOAT_EQ(a, 0.0f);
    outer->Play();
    Step(1.5f);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_TRUE(outer->IsComplete());

    outer->Restart();
    Step(0.75f);
    // 0.75 less the 0.5 gap leaves a quarter of the inner tween.
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_EQ(tweens.KillById("outer"), 1);
    EXPECT_FALSE(inner->IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 2.5f);
}

TEST_F(SequenceTest, KillAndCompleteFromInsideASequenceCallback) {
    auto s = tweens.CreateSequence();
    s->Append(Linear(a, 10, 1.0f))
        .InsertCallback(0.5f, [&] { s->Kill(); })
        .Append(Linear(b, 10, 1.0f))
        .OnKill([&] { log.push_back("kill"); });
    // This step crosses the callback at 0.5, so the sequence is killed in the middle of its own
    // update; the next step shows that it stays dead.
    Step(0.75f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);  // nothing after the kill ran
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));

    float c = 0;
    auto s2 = tweens.CreateSequence();
    s2->Append(Linear(c, 4, 1.0f)).OnComplete([&] { log.push_back("s2 complete"); });
    Step(0.1f);
    // An id that nothing carries must leave the running sequence alone.
    tweens.KillById("none");
    // Killing with true completes first, so c jumps to its end value and the completion callback
    // still runs.
    s2->Kill(true);
    EXPECT_FLOAT_EQ(c, 4.0f);
    EXPECT_EQ(log.back(), "s2 complete");
}

TEST_F(SequenceTest, DeadTargetInsideASequenceStopsOnlyThatTween) {
    bool alive = true;
    auto t1 = Linear(a, 10, 1.0f);
    // The function tells whether the target still exists; once it returns false, this tween must
    // not write again.
    t1->SetTarget(3, [&] { return alive; });
    auto s = tweens.CreateSequence();
    s->Append(t1).Join(Linear(b, 10, 1.0f));
    Step(0.5f);
    alive = false;
    Step(0.5f);
    // a stays where it was when its target died, while the joined tween reaches its end.
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(b, 10.0f);
}
