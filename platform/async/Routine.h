#pragma once
// Per-frame routines owned by a behaviour (see MonoBehaviour::StartCoroutine):
//   Async::Routine Blink() { while (true) { Toggle(); co_await Async::WaitForSeconds(0.5f); } }
//   StartCoroutine(Blink());
// A started routine runs synchronously up to its first wait. Stopping it (or disabling or
// destroying its owner) ends it where it waits: the rest of its body never runs.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/async/Task.h"

namespace Platform::Async {

namespace detail {
struct RoutineState {
    std::coroutine_handle<> handle;  // the frame while it exists
    bool started = false;
    bool done = false;
    bool stopped = false;
    std::string owner;  // for error messages
    std::function<void()> detach;
    std::coroutine_handle<> continuation;  // a routine waiting for this one
    RoutineState* continuationRoutine = nullptr;
};
void LogRoutineException(const RoutineState& state, const std::exception_ptr& error);
}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();
        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto st = h.promise().state;
                st->done = true;
                auto cont = st->continuation;
                st->continuation = nullptr;
                if (st->stopped) return std::noop_coroutine();  // the stopper destroys the frame
                st->handle = nullptr;
                h.destroy();
                return cont ? cont : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { detail::LogRoutineException(*state, std::current_exception()); }
        detail::RoutineState* routineState() { return state.get(); }
        CancellationToken token() const { return {}; }
    };

    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&&) noexcept = default;
    Routine(const Routine&) = delete;
    ~Routine();

    // Runs the routine up to its first wait (done by StartCoroutine).
    std::shared_ptr<detail::RoutineState> Start(std::string owner);

private:
    explicit Routine(std::shared_ptr<detail::RoutineState> s) : _state(std::move(s)) {}
    std::shared_ptr<detail::RoutineState> _state;
};

// A running routine, as returned by StartCoroutine; await it to wait for the routine's end.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::RoutineState> s) : _state(std::move(s)) {}
    bool IsValid() const { return _state != nullptr; }
    bool IsRunning() const { return _state && !_state->done && !_state->stopped; }
    // Stops it where it waits; safe from inside the routine itself.
    void Stop();
    friend bool operator==(const Coroutine& a, const Coroutine& b) { return a._state == b._state; }

    struct Awaiter {
        std::shared_ptr<detail::RoutineState> st;
        bool await_ready() const noexcept { return !st || st->done || st->stopped; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            detail::RoutineState* routine = detail::RoutineOf(h);
            if (detail::RoutineStopped(routine)) return;
            st->continuation = h;
            st->continuationRoutine = routine;
            if (routine) {
                auto weak = std::weak_ptr<detail::RoutineState>(st);
                detail::SetRoutineDetach(routine, [weak] {
                    if (auto s = weak.lock()) s->continuation = nullptr;
                });
            }
        }
        void await_resume() {
            if (st && st->continuationRoutine) detail::SetRoutineDetach(st->continuationRoutine, nullptr);
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<detail::RoutineState> _state;
};

}  // namespace Platform::Async
