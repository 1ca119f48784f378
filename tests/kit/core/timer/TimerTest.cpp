/*
 * Steps a timer and a queue of delayed actions by hand. Both take a clock function, which here
 * reads a local variable, so a test sets the time and then calls for one step; only the
 * default-clock check reads a real clock. For the timer the tests count the events fired and
 * compare scaled with unscaled time. For the queue they check which actions run in a step, in what
 * order, and whether the step reports more work waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/core/timer/Timer.h"
#include "kit/core/timer/TimerDelayer.h"

using Game::Core::Timer;

namespace {

// The subscriptions hold this object's address, so it must stay in place while the timer can fire;
// a copy is a snapshot that no longer counts.
struct TickCounts {
    int tick = 0, half = 0, second = 0, post = 0, fixed = 0;
    void OnTick() { ++tick; }
    void OnHalf() { ++half; }
    void OnSecond() { ++second; }
    void OnPost() { ++post; }
    void OnFixed() { ++fixed; }
    void Subscribe(Timer& t) {
        t.TICK() += {this, &TickCounts::OnTick};
        t.HALF_SECOND_TICK() += {this, &TickCounts::OnHalf};
        t.ONE_SECOND_TICK() += {this, &TickCounts::OnSecond};
        t.POST_TICK() += {this, &TickCounts::OnPost};
        t.FIXED_TICK() += {this, &TickCounts::OnFixed};
    }
};

}  // namespace

// Each case: a start reading, a time scale and the readings of successive frames; per frame, whether
// the half-second and one-second ticks fired.
TEST(Timer, FrameSequences) {
    struct Case {
        const char* name;
        double start;
        double scale;
        std::vector<double> readings;
        std::vector<int> half;
        std::vector<int> second;
    };
    // Half ticks sum scaled time: 0.15 s is too little, while 0.1 s at scale 2 is enough. In the
    // first case 0.30 s fires and the sum restarts at zero; a carried rest would fire again on the
    // third frame. One-second ticks follow whole seconds of the raw clock, so 10.2 to 12.7 passes
    // 11 and 12 but fires once.
    const std::vector<Case> cases = {
        {"0.15 s frames: half tick on 2nd and 4th, excess dropped",
         100.0,
         1,
         {100.15, 100.30, 100.45, 100.60, 100.75},
         {0, 1, 0, 1, 0},
         {0, 0, 0, 0, 0}},
        {"crossing a whole second fires once", 12.90, 1, {12.95, 13.01, 13.05}, {0, 0, 0}, {0, 1, 0}},
        {"a 2.5 s frame fires each tick once", 10.2, 1, {12.7}, {1}, {1}},
        {"time scale 0 stops the half tick only", 4.5, 0, {4.8, 5.1, 5.4, 6.2}, {0, 0, 0, 0}, {0, 1, 0, 1}},
        {"time scale 2 doubles the half tick", 0.0, 2, {0.1, 0.2, 0.25}, {1, 1, 0}, {0, 0, 0}},
        {"a clock stepping back counts as no time",
         50.0,
         1,
         {50.1, 20.0, 20.15, 20.2},
         {0, 0, 1, 0},
         {0, 0, 0, 0}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        double now = tc.start;
        // The constructor takes the first reading, so now must already hold the start; the first
        // frame is measured from there.
        Timer timer([&now] { return now; });
        timer.SetTimeScale(tc.scale);
        TickCounts counts;
        counts.Subscribe(timer);
        for (std::size_t i = 0; i < tc.readings.size(); ++i) {
            SCOPED_TRACE(i);
            const TickCounts before = counts;
            now = tc.readings[i];
            timer.Update();
            EXPECT_EQ(counts.tick - before.tick, 1);
            // Indexed by frame, so a case needs as many half and second entries as readings.
            EXPECT_EQ(counts.half - before.half, tc.half[i]);
            EXPECT_EQ(counts.second - before.second, tc.second[i]);
        }
    }
}

TEST(Timer, SumsStepsAndScales) {
    double now = 3.0;
    Timer timer([&now] { return now; });
    EXPECT_EQ(timer.TimeScale(), 1);
    now = 3.5;
    timer.Update();
    // A negative scale is held at 0. No Update runs before the next change, so it leaves no trace
    // in the sums.
    timer.SetTimeScale(-4);
    EXPECT_EQ(timer.TimeScale(), 0);
    timer.SetTimeScale(2);
    now = 4.0;
    timer.Update();
    // The scale counts only for frames run under it: 0.5 * 1 + 0.5 * 2 = 1.5 scaled, against 0.5 +
    // 0.5 = 1.0 unscaled.
    EXPECT_DOUBLE_EQ(timer.DeltaTime(), 1.0);
    EXPECT_DOUBLE_EQ(timer.Time(), 1.5);
    EXPECT_DOUBLE_EQ(timer.UnscaladeTime(), 1.0);
    EXPECT_DOUBLE_EQ(timer.GetTime(), 4.0);
}

TEST(Timer, LateAndFixedStepsAndClearingListeners) {
    double now = 0;
    Timer timer([&now] { return now; });
    TickCounts counts;
    counts.Subscribe(timer);
    timer.LateUpdate();
    timer.FixedUpdate();
    timer.FixedUpdate();
    EXPECT_EQ(counts.post, 1);
    EXPECT_EQ(counts.fixed, 2);
    EXPECT_EQ(counts.tick, 0);

    timer.TICK() -= {&counts, &TickCounts::OnTick};
    EXPECT_EQ(timer.TICK().Count(), 0);
    timer.ClearAllTimerListeners();
    // A jump of 5 s would fire both periodic ticks, so zero counts show that the listeners are
    // gone rather than that too little time passed.
    now = 5;
    timer.Update();
    timer.LateUpdate();
    timer.FixedUpdate();
    EXPECT_EQ(counts.tick + counts.half + counts.second, 0);
    EXPECT_EQ(counts.post, 1);
    EXPECT_EQ(counts.fixed, 2);
}

TEST(Timer, DefaultClockIsThePlatformClock) {
    Timer timer;
    EXPECT_GE(timer.GetTime(), 0.0);
}

TEST(TimerDelayer, RunsDueActionsInOrderAndKeepsTheRest) {
    double now = 10;
    Game::Utilities::TimerDelayer delayer([&now] { return now; });
    std::vector<int> ran;
    delayer.DelayAction(1.0, [&] { ran.push_back(1); });
    // Adds to the queue while Tick is working through it, so Tick must cope with the queue growing
    // under it.
    delayer.DelayAction(0.5, [&] {
        ran.push_back(2);
        delayer.DelayAction(0.0, [&] { ran.push_back(4); });  // due on the next tick, not this one
    });
    delayer.DelayAction(3.0, [&] { ran.push_back(3); });
    delayer.DelayAction(0.1, nullptr);

    now = 10.5;  // not past 10.5 yet: "greater than" is strict
    EXPECT_TRUE(delayer.Tick());
    EXPECT_EQ(ran, (std::vector<int>{}));
    EXPECT_EQ(delayer.Count(), 3u);  // the empty action went

    now = 11.2;
    EXPECT_TRUE(delayer.Tick());
    // Both were due, at 11.0 and 10.5, and they run in the order they were added, not by due time.
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    now = 11.3;
    EXPECT_TRUE(delayer.Tick());
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
    delayer.Dispose();
    // False means nothing is waiting; action 3, due at 13, was dropped by Dispose.
    EXPECT_FALSE(delayer.Tick());
}

TEST(TimerDelayer, ActionMayResetTheDelayer) {
    double now = 0;
    Game::Utilities::TimerDelayer delayer([&now] { return now; });
    int later = 0;
    // Both actions are due at 1, but the first empties the queue during Tick, so the second must
    // not run.
    delayer.DelayAction(0.1, [&] { delayer.Reset(); });
    delayer.DelayAction(0.1, [&] { ++later; });
    now = 1;
    EXPECT_FALSE(delayer.Tick());
    EXPECT_EQ(later, 0);
}
