#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSlab.h"

using namespace Platform::Tweening;

namespace {

// A value with a getter and setter, counting writes.
struct Box {
    float value = 0;
    int writes = 0;
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(const float&)> Set() {
        return [this](const float& v) {
            value = v;
            ++writes;
        };
    }
};

struct TweenTest : ::testing::Test {
    TweenManager tweens;
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }
};

}  // namespace

TEST_F(TweenTest, MovesToTheEndOverItsDurationAndIsDroppedWhenDone) {
    Box box;
    int completed = 0;
    auto t = tweens.To<float>(box.Get(), box.Set(), 10.0f, 1.0f);
    t->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Step(0.25f);
    EXPECT_FLOAT_EQ(box.value, 2.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(box.value, 7.5f);
    EXPECT_TRUE(tweens.IsTweeningTarget(0) == false);
    Step(0.5f);  // overshooting time lands exactly on the end
    EXPECT_FLOAT_EQ(box.value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    Step(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayScaledAndUnscaledTime) {
    Box scaled, real;
    tweens.To<float>(scaled.Get(), scaled.Set(), 1.0f, 1.0f).get()->SetEase(Ease::Linear).SetDelay(0.5f);
    tweens.To<float>(real.Get(), real.Set(), 1.0f, 1.0f).get()->SetEase(Ease::Linear).SetUpdate(true);
    tweens.Update(0.0f, 0.5f);  // the game is paused: only real-time tweens move
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    EXPECT_EQ(scaled.writes, 0);
    EXPECT_FLOAT_EQ(real.value, 0.5f);
    tweens.Update(0.75f, 0.0f);  // 0.5 of delay, then 0.25 of body
    EXPECT_FLOAT_EQ(scaled.value, 0.25f);
    EXPECT_FLOAT_EQ(real.value, 0.5f);
}

TEST_F(TweenTest, FromRelativeAndSpeedBasedStarts) {
    Box from;
    from.value = 4;
    auto f = tweens.To<float>(from.Get(), from.Set(), 10.0f, 1.0f);
    f->SetEase(Ease::Linear);
    f->From();
    EXPECT_FLOAT_EQ(from.value, 10.0f);  // set at once
    Step(0.5f);
    EXPECT_FLOAT_EQ(from.value, 7.0f);

    Box rel;
    rel.value = 3;
    tweens.To<float>(rel.Get(), rel.Set(), 2.0f, 1.0f)->SetEase(Ease::Linear).SetRelative();
    Box speed;
    tweens.To<float>(speed.Get(), speed.Set(), 10.0f, 5.0f)->SetEase(Ease::Linear).SetSpeedBased();
    Step(0.5f, 2);
    EXPECT_FLOAT_EQ(rel.value, 5.0f);
    EXPECT_FLOAT_EQ(speed.value, 5.0f);  // 10 units at 5 per second take 2 s
    Step(1.0f);
    EXPECT_FLOAT_EQ(speed.value, 10.0f);
}

TEST_F(TweenTest, VectorsAndIntegers) {
    Vec3 v{1, 2, 3};
    tweens.To<Vec3>([&] { return v; }, [&](const Vec3& x) { v = x; }, Vec3{3, 4, 5}, 1.0f)
        ->SetEase(Ease::Linear);
    int n = 0;
    tweens.To<int>([&] { return n; }, [&](const int& x) { n = x; }, 10, 1.0f)->SetEase(Ease::Linear);
    Step(0.26f);
    EXPECT_NEAR(v.x, 1.52f, 1e-5f);
    EXPECT_NEAR(v.z, 3.52f, 1e-5f);
    EXPECT_EQ(n, 3);  // 2.6 rounds to 3
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        float at;  // seconds into a 3 x 1 s tween from 0 to 10
        float expected;
    };
    const Case cases[] = {
        {LoopType::Restart, 1.25f, 2.5f},      {LoopType::Restart, 2.5f, 5.0f},
        {LoopType::Yoyo, 1.25f, 7.5f},         {LoopType::Yoyo, 2.25f, 2.5f},
        {LoopType::Yoyo, 9.0f, 10.0f},  // odd count of yoyo loops ends at the end value
        {LoopType::Incremental, 1.25f, 12.5f}, {LoopType::Incremental, 9.0f, 30.0f},
    };
    for (const Case& c : cases) {
        TweenManager m;
        Box box;
        int steps = 0, completes = 0;
        m.To<float>(box.Get(), box.Set(), 10.0f, 1.0f)
            ->SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        m.Update(c.at, c.at);
        EXPECT_NEAR(box.value, c.expected, 1e-4f) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(steps, std::min(3, static_cast<int>(c.at))) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(completes, c.at >= 3.0f ? 1 : 0);
    }
}

TEST_F(TweenTest, EndlessLoopCompletesAtTheEndOfItsCurrentLoop) {
    Box box;
    int completes = 0;
    auto t = tweens.To<float>(box.Get(), box.Set(), 10.0f, 1.0f);
    t->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Step(0.5f, 5);  // 2.5 s: third pass, forward again
    EXPECT_NEAR(box.value, 5.0f, 1e-4f);
    Step(0.5f, 20);
    EXPECT_TRUE(t->IsPlaying());
    t->Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, CallbacksComeInOrder) {
    Box box;
    std::vector<std::string> log;
    tweens.To<float>(box.Get(), box.Set(), 1.0f, 1.0f)
        ->SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Step(0.6f, 4);
    const std::vector<std::string> expected{"start",  "update", "step",     "update", "update",
                                            "update", "step",   "complete", "kill"};
    EXPECT_EQ(log, expected);
}

TEST_F(TweenTest, ControlsPauseRewindRestartGoto) {
    Box box;
    auto t = tweens.To<float>(box.Get(), box.Set(), 10.0f, 1.0f);
    t->SetEase(Ease::Linear).SetDelay(1.0f).SetAutoKill(false);
    Step(1.5f);
    EXPECT_FLOAT_EQ(box.value, 5.0f);
    t->Pause();
    Step(0.25f);
    EXPECT_FLOAT_EQ(box.value, 5.0f);
    t->Play();
    Step(1.0f);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_TRUE(t->IsActive());  // auto-kill off: stays for replay
    t->Rewind();
    EXPECT_FLOAT_EQ(box.value, 0.0f);
    EXPECT_FALSE(t->IsPlaying());
    t->Restart(false);  // without the delay: moves at once
    Step(0.5f);
    EXPECT_FLOAT_EQ(box.value, 5.0f);
    t->Restart(true);
    Step(0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.0f);
    t->Goto(0.8f);
    EXPECT_FLOAT_EQ(box.value, 8.0f);
    EXPECT_FALSE(t->IsPlaying());
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    Box a, b;
    std::vector<std::string> log;
    auto ta = tweens.To<float>(a.Get(), a.Set(), 10.0f, 1.0f);
    ta->OnComplete([&] { log.push_back("a complete"); }).OnKill([&] { log.push_back("a kill"); });
    auto tb = tweens.To<float>(b.Get(), b.Set(), 10.0f, 1.0f);
    tb->OnComplete([&] { log.push_back("b complete"); }).OnKill([&] { log.push_back("b kill"); });
    Step(0.1f);
    ta->Kill(true);
    tb->Kill();
    EXPECT_FLOAT_EQ(a.value, 10.0f);
    EXPECT_LT(b.value, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a complete", "a kill", "b kill"}));
    tb->Kill();  // a second kill does nothing
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, IdsAndTargets) {
    Box a, b, c, d;
    tweens.To<float>(a.Get(), a.Set(), 10.0f, 1.0f)->SetId("12-Show-Move").SetTarget(12);
    tweens.To<float>(b.Get(), b.Set(), 10.0f, 1.0f)->SetId("12-Show-Move").SetTarget(12);
    tweens.To<float>(c.Get(), c.Set(), 10.0f, 1.0f)->SetId(7);
    auto keep = tweens.To<float>(d.Get(), d.Set(), 10.0f, 1.0f);
    keep->SetId("other").SetTarget(13).SetAutoKill(false);
    Step(0.5f);
    EXPECT_TRUE(tweens.IsTweening("12-Show-Move"));
    EXPECT_TRUE(tweens.IsTweening(7));
    EXPECT_FALSE(tweens.IsTweening(8));

    EXPECT_EQ(tweens.CompleteById(7), 1);
    EXPECT_FLOAT_EQ(c.value, 10.0f);
    EXPECT_FALSE(tweens.IsTweening(7));

    EXPECT_EQ(tweens.RewindById("other"), 1);
    EXPECT_FLOAT_EQ(d.value, 0.0f);
    EXPECT_FALSE(tweens.IsTweening("other"));
    EXPECT_TRUE(tweens.IsTweening("other", true));  // paused, still there

    const float aBefore = a.value;
    EXPECT_EQ(tweens.KillTarget(12), 2);
    EXPECT_FALSE(tweens.IsTweeningTarget(12));
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.value, aBefore);
    EXPECT_EQ(tweens.KillById("12-Show-Move"), 0);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, DestroyedTargetIsNeverTouchedAgain) {
    auto object = std::make_shared<int>(0);
    Box box;
    bool anyCallback = false;
    tweens.To<float>(box.Get(), box.Set(), 10.0f, 1.0f)
        ->SetTarget(5, std::weak_ptr<void>(object))
        .OnComplete([&] { anyCallback = true; })
        .OnKill([&] { anyCallback = true; });
    bool alive = true;
    Box other;
    tweens.To<float>(other.Get(), other.Set(), 10.0f, 1.0f)->SetTarget(6, [&] { return alive; });
    Step(0.25f);
    const int writes = box.writes;
    object.reset();
    alive = false;
    Step(0.25f, 8);
    EXPECT_EQ(box.writes, writes);
    EXPECT_EQ(other.writes, 1);
    EXPECT_FALSE(anyCallback);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillsAndCreationsInsideCallbacks) {
    Box self, victim, spawned;
    TweenerPtr<float> victimTween = tweens.To<float>(victim.Get(), victim.Set(), 10.0f, 1.0f);
    TweenerPtr<float> selfTween = tweens.To<float>(self.Get(), self.Set(), 10.0f, 1.0f);
    int selfUpdates = 0;
    selfTween->OnUpdate([&] {
        ++selfUpdates;
        selfTween->Kill();    // kills itself from its own callback
        victimTween->Kill();  // and one that was already updated this frame
        tweens.To<float>(spawned.Get(), spawned.Set(), 10.0f, 1.0f)->SetEase(Ease::Linear);
    });
    Step(0.5f);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_EQ(spawned.writes, 0);  // new tweens move from the next update
    Step(0.5f);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_FLOAT_EQ(spawned.value, 5.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    // KillAll and a fresh chain from a completion callback.
    Box chain;
    tweens.To<float>(chain.Get(), chain.Set(), 1.0f, 0.1f)->OnComplete([&] {
        tweens.KillAll();
        tweens.To<float>(chain.Get(), chain.Set(), 5.0f, 0.1f);
    });
    Step(0.2f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Step(0.2f);
    EXPECT_FLOAT_EQ(chain.value, 5.0f);
}

TEST_F(TweenTest, DelayedCallIgnoresTimeScaleByDefault) {
    int calls = 0;
    tweens.DelayedCall(1.0f, [&] { ++calls; });
    tweens.Update(0.0f, 0.6f);
    EXPECT_EQ(calls, 0);
    tweens.Update(0.0f, 0.6f);
    EXPECT_EQ(calls, 1);
    int scaledCalls = 0;
    tweens.DelayedCall(
        0.5f, [&] { ++scaledCalls; }, false);
    tweens.Update(0.0f, 1.0f);
    EXPECT_EQ(scaledCalls, 0);
    tweens.Update(0.5f, 0.0f);
    EXPECT_EQ(scaledCalls, 1);
}

// A tween that an earlier tween's callback changes in the same frame must move from its new
// state, not from where it stood when the frame began.
TEST_F(TweenTest, ATweenChangedByAnEarlierOneInTheSameFrameMovesFromItsNewState) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> change;
        float expected;  // b's value after the second frame (linear 0 -> 1 over a second)
    };
    const std::vector<Case> cases = {
        {"paused", [](Tween& b) { b.Pause(); }, 0.2f},
        {"sent elsewhere", [](Tween& b) { b.Goto(0.5f, true); }, 0.6f},
        {"eased otherwise", [](Tween& b) { b.SetEase(Ease::InQuad); }, 0.09f},
        {"completed", [](Tween& b) { b.Complete(); }, 1.0f},
        {"killed", [](Tween& b) { b.Kill(); }, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager local;
        Box a, b;
        bool armed = false;
        TweenPtr second;
        // a comes first in the list, so its callback runs before b moves.
        local.To<float>(a.Get(), a.Set(), 1.0f, 10.0f)->SetEase(Ease::Linear).SetLoops(-1).OnUpdate([&] {
            if (!armed) return;
            armed = false;
            c.change(*second);
        });
        second = local.To<float>(b.Get(), b.Set(), 1.0f, 1.0f);
        second->SetEase(Ease::Linear);
        local.Update(0.2f, 0.2f);
        ASSERT_NEAR(b.value, 0.2f, 1e-5f);
        armed = true;
        local.Update(0.1f, 0.1f);
        EXPECT_NEAR(b.value, c.expected, 1e-5f);
    }
}

// Frame after frame, an endless linear tween shows exactly the value that dividing its time by
// its duration gives, also on the frames that land on or next to a loop's end, where telling the
// loop a time is in by subtraction alone could be off by one.
TEST_F(TweenTest, EndlessLoopsMatchTheDividedTimeOnEveryFrame) {
    struct Case {
        double duration;
        float dt;
        LoopType loop;
    };
    const std::vector<Case> cases = {
        {0.1, 0.1f, LoopType::Restart},
        {0.1, 0.05f, LoopType::Yoyo},
        {1.0 / 3.0, 1.0f / 30.0f, LoopType::Restart},
        {0.3, 0.1f, LoopType::Yoyo},
        {0.016, 0.016f, LoopType::Restart},
        {0.7, 1.0f / 60.0f, LoopType::Yoyo},
        {2.5, 0.5f, LoopType::Restart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", dt " << c.dt);
        TweenManager local;
        Box box;
        local.To<float>(box.Get(), box.Set(), 10.0f, static_cast<float>(c.duration))
            ->SetEase(Ease::Linear)
            .SetLoops(-1, c.loop);
        const double d = static_cast<float>(c.duration);
        double time = 0;
        for (int frame = 0; frame < 2000; ++frame) {
            local.Update(c.dt, c.dt);
            time += static_cast<double>(c.dt);
            const int k = static_cast<int>(std::floor(time / d));
            double f = std::clamp((time - k * d) / d, 0.0, 1.0);
            if (c.loop == LoopType::Yoyo && k % 2 == 1) f = 1.0 - f;
            ASSERT_EQ(box.value, static_cast<float>(10.0 * f)) << "frame " << frame;
        }
    }
}

// Handles may outlive the manager that made them: they read as stopped, never touch their target
// again, and let go of their storage cleanly when the last one goes.
TEST(TweenStorageTest, HandlesOutliveTheirManager) {
    Box box;
    TweenPtr tween;
    SequencePtr sequence;
    {
        TweenManager local;
        tween = local.To<float>(box.Get(), box.Set(), 1.0f, 1.0f);
        sequence = local.CreateSequence();
        sequence->Append(local.To<float>(box.Get(), box.Set(), 2.0f, 1.0f));
        local.Update(0.1f, 0.1f);
    }
    const int writes = box.writes;
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(sequence->IsActive());
    tween->Complete();
    sequence->Goto(0.5f);
    EXPECT_EQ(box.writes, writes);
    tween.reset();
    sequence.reset();  // the last users of the storage
}

// Tweens made one after another lie side by side; a freed slot goes to the next tween of its size,
// and sizes no slot fits go to the ordinary heap.
TEST(TweenStorageTest, SlotsAreHandedOutInOrderAndReused) {
    TweenSlab slab;
    const size_t slot = 3 * TweenSlab::kLine;
    char* a = static_cast<char*>(slab.Allocate(slot - 8));
    char* b = static_cast<char*>(slab.Allocate(slot));
    char* other = static_cast<char*>(slab.Allocate(TweenSlab::kLine));
    EXPECT_EQ(b - a, static_cast<std::ptrdiff_t>(slot));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % TweenSlab::kLine, 0u);
    EXPECT_NE(other, b + slot);  // another size, another run of slots
    slab.Deallocate(a, slot - 8);
    EXPECT_EQ(slab.Allocate(slot), a);
    EXPECT_EQ(slab.Allocate(slot), b + slot);
    void* big = slab.Allocate(TweenSlab::kClasses * TweenSlab::kLine + 1);
    ASSERT_NE(big, nullptr);
    slab.Deallocate(big, TweenSlab::kClasses * TweenSlab::kLine + 1);
    // Enough tweens of one size to need a second chunk keep working.
    std::vector<void*> many;
    for (size_t i = 0; i < 2 * TweenSlab::kChunkBytes / slot; ++i) many.push_back(slab.Allocate(slot));
    for (void* p : many) slab.Deallocate(p, slot);
}
