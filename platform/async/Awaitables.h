/*
 * Builds the waits on one base, WaitAwaitable. A co_await first asks await_ready; if the wait is
 * neither cancelled nor over, await_suspend notes the coroutine's token and routine, lets
 * OnSuspend record the starting point and adds the node to TaskScheduler. Each type's Ready says
 * whether its wait is over, and await_resume throws the recorded error or cancellation. The
 * scheduler is given a pointer to the awaitable itself, so the node has to be removed before its
 * coroutine frame is destroyed.
 */
#pragma once
// Things a task or a routine can wait for:
//   co_await Async::Delay(500);                      // engine-clock milliseconds
//   co_await Async::NextFrame();                     // the next frame's task stage
//   co_await Async::EndOfFrame();                    // after LateUpdate of this frame
//   co_await Async::WaitForSeconds(1.5f);            // scaled game time
//   co_await Async::WaitForSecondsRealtime(1.5f);    // engine clock, unaffected by timeScale
//   co_await Async::WaitUntil([&] { return done; }); // checked at once, then once per frame
// A wait ends with OperationCanceledException when the task's scope or the token given to it is
// cancelled.
#include <functional>

#include "platform/async/Task.h"
#include "platform/async/TaskScheduler.h"

namespace Platform::Async {

namespace detail {
double EngineNowSeconds();  // the clock the delays read
double ScaledNowSeconds();
int FrameCount();
}  // namespace detail

class WaitAwaitable : public WaitNode {
public:
    bool await_ready() {
        // Either token can cancel the wait: the one given to it or the one current for the running
        // task. Returning true skips the suspension, and await_resume then throws.
        if (explicitToken.IsCancellationRequested() ||
            CancellationToken::Current().IsCancellationRequested()) {
            cancelled = true;
            return true;
        }
        return ReadyNow();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        handle = h;
        frameToken = detail::FrameTokenOf(h);
        routine = detail::RoutineOf(h);
        // A routine that was stopped while still running is not queued; it stays suspended here
        // until the destruction deferred by Stop.
        if (detail::RoutineStopped(routine)) return;
        // Comes before Add, so that the deadline or frame is set before the scheduler can ask
        // Ready.
        OnSuspend();
        TaskScheduler::Add(this);
        // Lets Coroutine::Stop take this node off the scheduler before the frame that holds it is
        // destroyed.
        if (routine) detail::SetRoutineDetach(routine, [this] { TaskScheduler::Remove(this); });
    }
    void await_resume() {
        // The wait is over, so a later Stop must not run this node's detach.
        if (routine) detail::SetRoutineDetach(routine, nullptr);
        if (error) std::rethrow_exception(error);
        if (cancelled) throw OperationCanceledException();
    }

protected:
    // False unless overridden, so even a Delay of 0 suspends.
    virtual bool ReadyNow() { return false; }
    virtual void OnSuspend() {}
};

class Delay final : public WaitAwaitable {
public:
    explicit Delay(int milliseconds, CancellationToken token = {}) : _ms(milliseconds) {
        explicitToken = std::move(token);
    }
    // The slack of a microsecond absorbs rounding, so a frame that lands on the deadline is not
    // missed.
    bool Ready() override { return detail::EngineNowSeconds() >= _until - 1e-6; }

private:
    // Counted from the suspension, not from construction: 500 ms suspended at 10.0 gives 10.5.
    void OnSuspend() override { _until = detail::EngineNowSeconds() + _ms / 1000.0; }
    int _ms;
    double _until = 0;
};

class NextFrame final : public WaitAwaitable {
public:
    explicit NextFrame(CancellationToken token = {}) { explicitToken = std::move(token); }
    // Suspended in frame 7, this is ready from frame 8.
    bool Ready() override { return detail::FrameCount() > _frame; }

private:
    void OnSuspend() override { _frame = detail::FrameCount(); }
    int _frame = 0;
};

// Waits a number of frames (at least one).
class Frames final : public WaitAwaitable {
public:
    explicit Frames(int count, CancellationToken token = {}) : _count(count < 1 ? 1 : count) {
        explicitToken = std::move(token);
    }
    // A count of 3 suspended in frame 10 is ready at frame 13.
    bool Ready() override { return detail::FrameCount() >= _frame + _count; }

private:
    void OnSuspend() override { _frame = detail::FrameCount(); }
    int _count;
    int _frame = 0;
};

class EndOfFrame final : public WaitAwaitable {
public:
    explicit EndOfFrame(CancellationToken token = {}) {
        explicitToken = std::move(token);
        phase = WaitPhase::EndOfFrame;
    }
    // There is nothing to test: the phase set in the constructor defines the wait.
    bool Ready() override { return true; }
};

class WaitForFixedUpdate final : public WaitAwaitable {
public:
    WaitForFixedUpdate() { phase = WaitPhase::FixedUpdate; }
    bool Ready() override { return true; }
};

class WaitForSeconds final : public WaitAwaitable {
public:
    explicit WaitForSeconds(float seconds, CancellationToken token = {}) : _seconds(seconds) {
        explicitToken = std::move(token);
    }
    bool Ready() override { return detail::ScaledNowSeconds() >= _until - 1e-6; }

private:
    // The deadline is in scaled time, so the wait stands still whenever that time does.
    void OnSuspend() override { _until = detail::ScaledNowSeconds() + _seconds; }
    float _seconds;
    double _until = 0;
};

class WaitForSecondsRealtime final : public WaitAwaitable {
public:
    explicit WaitForSecondsRealtime(float seconds, CancellationToken token = {}) : _seconds(seconds) {
        explicitToken = std::move(token);
    }
    bool Ready() override { return detail::EngineNowSeconds() >= _until - 1e-6; }

private:
    void OnSuspend() override { _until = detail::EngineNowSeconds() + _seconds; }
    float _seconds;
    double _until = 0;
};

class WaitUntil final : public WaitAwaitable {
public:
    explicit WaitUntil(std::function<bool()> predicate, CancellationToken token = {})
        : _predicate(std::move(predicate)) {
        explicitToken = std::move(token);
    }
    bool Ready() override { return _predicate(); }

private:
    // Asked before suspending, so a condition that already holds costs no frame.
    bool ReadyNow() override { return _predicate(); }
    // Called again after the suspension, so whatever it captures by reference must live until the
    // wait ends.
    std::function<bool()> _predicate;
};

class WaitWhile final : public WaitAwaitable {
public:
    explicit WaitWhile(std::function<bool()> predicate, CancellationToken token = {})
        : _predicate(std::move(predicate)) {
        explicitToken = std::move(token);
    }
    bool Ready() override { return !_predicate(); }

private:
    // A condition that is already false ends the wait without suspending.
    bool ReadyNow() override { return !_predicate(); }
    std::function<bool()> _predicate;
};

}  // namespace Platform::Async
