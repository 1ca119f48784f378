/*
 * Starts and stops routines through a shared RoutineState. Start runs the body at once up to its
 * first suspension; Stop marks the state, detaches the pending wait and defers freeing the frame.
 * The handle is cleared before each destroy here, so that no later path frees the frame twice.
 */
#include "platform/async/Routine.h"

#include "platform/engine/Log.h"

namespace Platform::Async {

namespace detail {

bool RoutineStopped(RoutineState* r) {
    return r && r->stopped;
}

void SetRoutineDetach(RoutineState* r, std::function<void()> detach) {
    if (r) r->detach = std::move(detach);
}

void LogRoutineException(const RoutineState& state, const std::exception_ptr& error) {
    std::string where = state.owner.empty() ? "a routine" : "a routine of '" + state.owner + "'";
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        // A cancelled wait ends the routine quietly.
    } catch (const std::exception& e) {
        Debug::LogException("exception in " + where + ": " + e.what());
    } catch (...) {
        Debug::LogException("unknown exception in " + where);
    }
}

}  // namespace detail

Routine::~Routine() {
    // Never started: the frame is ours to free.
    if (_state && !_state->started && _state->handle) {
        auto h = _state->handle;
        _state->handle = nullptr;
        h.destroy();
    }
}

std::shared_ptr<detail::RoutineState> Routine::Start(std::string owner) {
    auto st = std::move(_state);
    // Start moves the state out, so a second call on the same Routine returns null and runs
    // nothing.
    if (!st || st->started) return st;
    st->started = true;
    st->owner = std::move(owner);
    auto saved = CancellationToken::Current();
    // The routine starts with an empty token and so does not inherit the caller's scope; the saved
    // token is put back afterwards.
    CancellationToken::SetCurrent({});
    {
        TaskScheduler::ResumeScope scope;
        st->handle.resume();
    }
    CancellationToken::SetCurrent(saved);
    TaskScheduler::FlushDeferred();
    return st;
}

void Coroutine::Stop() {
    auto st = _state;
    if (!st || st->stopped) return;
    if (st->done && !st->handle) return;
    st->stopped = true;
    if (st->detach) {
        // Moved out and cleared before the call, so that it cannot run a second time.
        auto d = std::move(st->detach);
        st->detach = nullptr;
        d();
    }
    // A routine that waited for this one keeps waiting until it is stopped itself.
    st->continuation = nullptr;
    // A routine may stop itself, and its frame must not be destroyed while it runs. The captured
    // st keeps the state alive until then.
    TaskScheduler::DeferDestroy([st] {
        if (st->handle) {
            auto h = st->handle;
            st->handle = nullptr;
            h.destroy();
        }
    });
}

}  // namespace Platform::Async
