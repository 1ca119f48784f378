/*
 * Exercises coroutine tasks and routines on a frame loop that the tests step by hand. A task runs
 * inside its call up to the first wait, and Frames then moves time on at 60 fps and resumes what
 * is due. Small coroutines record the frame, value or exception they saw, and the tests compare
 * these with frame counts worked out beforehand. Cancelling, failures and the end of a routine's
 * owner go the same way, and the scheduler's waiting count shows that nothing stays behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/Awaitables.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Time.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Platform;
using namespace Platform::Async;

namespace {
class AsyncTasks : public EngineTest::EngineFixture {};

// The frame is noted after the wait, so it tells when the task resumed. A null list skips the
// note.
Task<int> DelayThenValue(int ms, int value, std::vector<int>* frames) {
    co_await Delay(ms);
    if (frames) frames->push_back(Time::frameCount());
    co_return value;
}

// Holds a reference to the caller's list across its waits, so the list must outlive the task. It
// gains n + 1 entries, the first before any wait.
Task<> WaitFrames(int n, std::vector<int>& seen) {
    seen.push_back(Time::frameCount());
    for (int i = 0; i < n; ++i) {
        co_await NextFrame();
        seen.push_back(Time::frameCount());
    }
}

// The second delay is not started until the first has given its value, so the waits add up to 200
// ms. The product 2 * 3 = 6 shows that both results came through.
Task<int> Chain(std::vector<int>* frames) {
    int a = co_await DelayThenValue(100, 2, frames);
    int b = co_await DelayThenValue(100, 3, frames);
    co_return a* b;
}

// Waits a frame first, so the exception is thrown on a later pump and not inside the call that
// starts the task.
Task<> Throws() {
    co_await NextFrame();
    throw std::runtime_error("task failed on purpose");
}

Task<> CatchesFromChild(std::string& caught) {
    try {
        co_await Throws();
    } catch (const std::exception& e) {
        caught = e.what();
    }
}
}  // namespace

TEST_F(AsyncTasks, DelaysResumeOnTheFrameTheirTimeHasPassedAndChainResults) {
    std::vector<int> frames;
    Task<int> t = Chain(&frames);
    EXPECT_FALSE(t.IsCompleted());
    Frames(12);  // 200 ms at 60 fps
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 6);
    // 100 ms is passed on frame 6 (6/60 s); the second delay starts there and ends on frame 12.
    EXPECT_EQ(frames, (std::vector<int>{6, 12}));
}

TEST_F(AsyncTasks, NextFrameResumesOncePerFrameAndWaitUntilChecksEachFrame) {
    std::vector<int> seen;
    Task<> t = WaitFrames(3, seen);
    EXPECT_EQ(seen, (std::vector<int>{0})) << "runs synchronously up to its first wait";
    Frames(3);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(t.IsCompleted());

    // The first part used three frames, so this wait begins on frame 3. Two frames with the flag
    // down lead to 5, and the check on frame 6 finds it set.
    bool flag = false;
    int resumedAt = -1;
    // A lambda coroutine reads its captures through the lambda object, so that object needs a name
    // and must live until the task ends. A temporary would be gone at the first wait.
    auto waiter = [&]() -> Task<> {
        co_await WaitUntil([&] { return flag; });
        resumedAt = Time::frameCount();
    };
    Task<> w = waiter();
    Frames(2);
    EXPECT_EQ(resumedAt, -1);
    flag = true;
    Frames(1);
    EXPECT_EQ(resumedAt, 6);
}

TEST_F(AsyncTasks, CancellingAScopeEndsEveryTaskStartedUnderItAtTheNextFrame) {
    int finished = 0, cancelled = 0;
    auto work = [&](int ms) -> Task<> {
        try {
            co_await Delay(ms);
            co_await Delay(ms);  // nested waits inherit the scope too
            ++finished;
        } catch (const OperationCanceledException&) {
            ++cancelled;
            // Thrown on so that the task itself ends as cancelled. Swallowing it here would let
            // the coroutine finish normally.
            throw;
        }
    };
    CancellationScope level;
    std::vector<Task<>> tasks;
    {
        // The token applies to tasks started while this object lives. It is gone before the second
        // delays begin, so they can end early only by inheriting the scope.
        CancellationToken::Use use(level.Token());
        tasks.push_back(work(50));
        tasks.push_back(work(5000));
    }
    Task<> outside = work(100);
    // Four frames are about 67 ms: the 50 ms task is in its second delay by then and the 5000 ms
    // one still in its first, so cancelling meets both.
    Frames(4);
    level.Cancel();
    EXPECT_EQ(cancelled, 0) << "waits end on the next pump, not inside Cancel";
    Frames(1);
    EXPECT_EQ(cancelled, 2);
    EXPECT_TRUE(tasks[0].IsCanceled());
    EXPECT_TRUE(tasks[1].IsCanceled());
    // The outside task needs two delays of 100 ms, which end on frame 12. This runs up to frame
    // 17.
    Frames(12);
    EXPECT_EQ(finished, 1) << "the task outside the scope goes on";
    EXPECT_TRUE(outside.IsCompletedSuccessfully());
}

TEST_F(AsyncTasks, ExceptionsReachTheAwaiterAndFireAndForgetOnesAreLogged) {
    EngineTest::LogCapture log;
    std::string caught;
    Task<> t = CatchesFromChild(caught);
    // The same failure runs twice, once awaited and caught, once with nobody to receive it.
    // Exactly one logged error tells the two apart.
    Throws().Forget();
    Frames(2);
    EXPECT_EQ(caught, "task failed on purpose");
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("unhandled exception in async method"));
    EXPECT_EQ(log.errors.size(), 1u) << "the awaited failure is not logged";
}

TEST_F(AsyncTasks, CompletionSourceResumesItsAwaiter) {
    TaskCompletionSource<std::string> tcs;
    std::string got;
    auto waiter = [&]() -> Task<> { got = co_await tcs.GetTask(); };
    Task<> w = waiter();
    EXPECT_TRUE(got.empty());
    // The awaiter resumes inside this call, as no frame runs before the check of its value. The
    // second try is refused and leaves the first result in place.
    EXPECT_TRUE(tcs.TrySetResult("done"));
    EXPECT_FALSE(tcs.TrySetResult("again"));
    EXPECT_EQ(got, "done");
}

namespace {
class Blinker : public MonoBehaviour {
public:
    int ticks = 0;
    bool reachedEnd = false;
    Routine Blink() {
        ++ticks;  // runs inside StartCoroutine
        // The bound lies far above the few ticks a test lets pass, so a routine that stops was
        // stopped from outside.
        while (ticks < 1000) {
            co_await WaitForSeconds(0.1f);
            ++ticks;
        }
        reachedEnd = true;
    }
};
}  // namespace

TEST_F(AsyncTasks, RoutinesRunToTheirFirstWaitAndStopWhenTheirOwnerIsDisabledOrDestroyed) {
    GameObject* go = GameObject::Create("blinker");
    auto* b = go->AddComponent<Blinker>();
    Coroutine c = b->StartCoroutine(b->Blink());
    // One tick comes from the start, then one for each 0.1 s wait, so 0.2 s makes three.
    EXPECT_EQ(b->ticks, 1);
    Frames(12);  // 0.2 s
    EXPECT_EQ(b->ticks, 3);
    b->SetEnabled(false);
    EXPECT_FALSE(c.IsRunning());
    Frames(30);
    EXPECT_EQ(b->ticks, 3);
    // Stopping must also take the pending wait out of the scheduler, not merely ignore it when it
    // falls due.
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);

    b->SetEnabled(true);
    b->StartCoroutine(b->Blink());
    Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u) << "the destroyed owner's routine is gone";

    EngineTest::LogCapture log;
    GameObject* off = GameObject::Create("off");
    auto* ob = off->AddComponent<Blinker>();
    off->SetActive(false);
    EXPECT_FALSE(ob->StartCoroutine(ob->Blink()).IsValid());
    // Zero ticks show that the body never began: making the routine runs none of it, and
    // StartCoroutine refused to.
    EXPECT_EQ(ob->ticks, 0);
    EXPECT_TRUE(log.Contains("not active"));
}
