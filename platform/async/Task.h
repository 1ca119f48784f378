/*
 * A task's outcome lives in a TaskState shared by the Task handle, the coroutine's promise or a
 * TaskCompletionSource, and the Awaiter of a waiting coroutine. The promise or source stores a
 * value or an error there, and Complete then marks it done and hands back the continuation the
 * Awaiter left. The cancellation token travels with it, so a waiter resumes under its own token.
 * The observed and forgotten flags settle who logs an error: Release when the handle goes after
 * the finish, Complete when it went before.
 */
#pragma once
// Task<T>: an awaitable asynchronous method, resumed on the main thread by the frame loop.
//   Task<int> LoadAsync() { co_await Async::Delay(100); co_return 7; }
// A task starts at once and runs synchronously up to its first wait. Awaiting it gives its result
// or rethrows its exception. A task nobody awaits is fire-and-forget: an exception escaping it is
// logged as "unhandled exception in async method" (cancellation is not an error).
// Tasks are move-only handles; the running method owns itself until it finishes.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/async/CancellationToken.h"
#include "platform/async/TaskScheduler.h"

namespace Platform::Async {

namespace detail {

void LogUnhandled(const std::exception_ptr& error);

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// There is room for one continuation, so one coroutine at a time may wait on an unfinished task.
template <class T>
struct TaskState {
    bool done = false;
    bool canceled = false;
    // Set once the finished outcome has been looked at or logged; Release then stays quiet.
    bool observed = false;
    // Set when an unfinished task has lost its handle or its waiter, which makes Complete log an
    // error.
    bool forgotten = false;
    std::optional<Stored<T>> value;
    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    CancellationToken continuationToken;
    RoutineState* continuationRoutine = nullptr;

    // Rethrowing is how the stored exception's type is found: OperationCanceledException also sets
    // canceled, which keeps it out of the log. It leaves done alone, so the caller must still
    // finish the task.
    void SetError(std::exception_ptr e) {
        error = std::move(e);
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException&) {
            canceled = true;
        } catch (...) {
        }
    }
    // Marks the task complete and returns the continuation to run (or a no-op).
    std::coroutine_handle<> Complete() {
        done = true;
        if (forgotten && error && !canceled) {
            observed = true;
            LogUnhandled(error);
        }
        // Taken out and cleared first, so the handle can be resumed only once. The no-op handle
        // lets callers resume the result without a null check.
        auto cont = continuation;
        continuation = nullptr;
        if (cont) CancellationToken::SetCurrent(continuationToken);
        return cont ? cont : std::noop_coroutine();
    }
};

// Chosen at compile time: a promise without token() yields an empty token instead of an error.
template <class P>
CancellationToken FrameTokenOf(std::coroutine_handle<P> h) {
    if constexpr (requires { h.promise().token(); })
        return h.promise().token();
    else
        return {};
}

// Null for a coroutine whose promise has no routineState(), such as a Task, so the awaiters skip
// the routine bookkeeping there.
template <class P>
RoutineState* RoutineOf(std::coroutine_handle<P> h) {
    if constexpr (requires { h.promise().routineState(); })
        return h.promise().routineState();
    else
        return nullptr;
}

// Routine bookkeeping the awaiters need (defined in Routine.h).
bool RoutineStopped(RoutineState* r);
void SetRoutineDetach(RoutineState* r, std::function<void()> detach);

template <class T>
class TaskPromise;

}  // namespace detail

template <class T = void>
class Task;

template <class T>
class TaskCompletionSource;

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    Task(Task&&) noexcept = default;
    // The old task is released first, so its unseen error is logged or it is marked forgotten.
    Task& operator=(Task&& other) noexcept {
        Release();
        _state = std::move(other._state);
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->done; }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !_state->error; }
    // Asking counts as observing once the task is done, so the error is no longer logged on
    // release. IsCompletedSuccessfully leaves the flag alone.
    bool IsFaulted() const {
        Observe();
        return IsCompleted() && _state->error && !_state->canceled;
    }
    bool IsCanceled() const {
        Observe();
        return IsCompleted() && _state->canceled;
    }
    std::exception_ptr Exception() const {
        Observe();
        return _state ? _state->error : nullptr;
    }
    // The result of a finished task; rethrows its exception; throws when it is still running.
    decltype(auto) Result() {
        // An empty handle ends here too, since IsCompleted is false without a state.
        if (!IsCompleted()) throw std::logic_error("the task has not finished");
        Observe();
        if (_state->error) std::rethrow_exception(_state->error);
        // The parentheses make decltype(auto) return a reference into the state, so Result can be
        // read repeatedly; awaiting moves the value out instead.
        if constexpr (!std::is_void_v<T>) return (*_state->value);
    }
    // Let it run on its own; an exception escaping it is logged.
    void Forget() { Release(); }

    static Task FromResult(detail::Stored<T> value) requires(!std::is_void_v<T>) {
        auto st = std::make_shared<detail::TaskState<T>>();
        st->value = std::move(value);
        st->done = true;
        return Task(std::move(st));
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        auto st = std::make_shared<detail::TaskState<T>>();
        st->value.emplace();
        st->done = true;
        return Task(std::move(st));
    }
    // No waiter can exist yet, so done is set directly without Complete. If the handle is dropped
    // unobserved, Release logs the error.
    static Task FromException(std::exception_ptr e) {
        auto st = std::make_shared<detail::TaskState<T>>();
        st->SetError(std::move(e));
        st->done = true;
        return Task(std::move(st));
    }

    // Holds its own reference to the state, so the outcome survives even if the Task handle goes
    // away during the wait.
    struct Awaiter {
        std::shared_ptr<detail::TaskState<T>> st;
        bool suspended = false;
        detail::RoutineState* routine = nullptr;
        bool await_ready() const noexcept { return st->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            routine = detail::RoutineOf(h);
            if (detail::RoutineStopped(routine)) return;  // stays suspended until destroyed
            suspended = true;
            st->continuation = h;
            st->continuationToken = detail::FrameTokenOf(h);
            if (routine) {
                // The callback holds the state weakly, so a routine does not keep a task alive.
                // Once it has run, Complete finds no continuation and the routine is not resumed.
                auto weak = std::weak_ptr<detail::TaskState<T>>(st);
                detail::SetRoutineDetach(routine, [weak] {
                    if (auto s = weak.lock()) s->continuation = nullptr;
                });
            }
        }
        decltype(auto) await_resume() {
            suspended = false;
            if (routine) detail::SetRoutineDetach(routine, nullptr);
            // Marked before the rethrow: the error now belongs to the awaiting code and must not
            // be logged a second time.
            st->observed = true;
            if (st->error) std::rethrow_exception(st->error);
            if constexpr (!std::is_void_v<T>) return std::move(*st->value);
        }
        ~Awaiter() {
            // The awaiting frame was destroyed while waiting: don't resume it.
            if (suspended && st && !st->done) {
                st->continuation = nullptr;
                // Nobody is left to receive an error, so Complete has to log it.
                st->forgotten = true;
            }
        }
    };
    Awaiter operator co_await() && { return Awaiter{_state}; }
    Awaiter operator co_await() & { return Awaiter{_state}; }

private:
    friend class detail::TaskPromise<T>;
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> st) : _state(std::move(st)) {}
    // Does nothing while the task runs, so an early IsFaulted() does not hide an error that comes
    // later.
    void Observe() const {
        if (_state && _state->done) _state->observed = true;
    }
    // Gives up the handle without losing an error. A finished task with an unseen error logs it
    // now; an unfinished one without a waiter is marked so that Complete logs it later; one with a
    // waiter needs nothing, because await_resume delivers the error.
    void Release() {
        if (!_state) return;
        if (!_state->observed) {
            if (_state->done) {
                if (_state->error && !_state->canceled) {
                    _state->observed = true;
                    detail::LogUnhandled(_state->error);
                }
            } else if (!_state->continuation) {
                _state->forgotten = true;
            }
        }
        _state.reset();
    }
    std::shared_ptr<detail::TaskState<T>> _state;
};

namespace detail {

template <class T>
class TaskPromiseBase {
public:
    // Captures the token current at the call; awaiters read it back through token(), so waits
    // inside the method follow the caller's cancellation.
    TaskPromiseBase() : _state(std::make_shared<TaskState<T>>()), _token(CancellationToken::Current()) {}
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto st = h.promise()._state;  // keep the state past the frame
            // This awaiter lives in the frame being destroyed, so only the local st may be used
            // afterwards. Returning the waiter's handle transfers control to it without nesting
            // another resume call.
            h.destroy();
            return st->Complete();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    // Only records the error; final_suspend still follows, and its Complete call finishes the
    // task.
    void unhandled_exception() { _state->SetError(std::current_exception()); }
    const CancellationToken& token() const { return _token; }

protected:
    friend struct FinalAwaiter;
    std::shared_ptr<TaskState<T>> _state;
    CancellationToken _token;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    // The handle shares the state, not the frame, so a method that finishes before its first wait
    // still leaves its result readable.
    Task<T> get_return_object() { return Task<T>(this->_state); }
    template <class U>
    void return_value(U&& v) {
        this->_state->value.emplace(std::forward<U>(v));
    }
};

// Separate because a promise type may not declare both return_value and return_void.
template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object() { return Task<void>(this->_state); }
    void return_void() { this->_state->value.emplace(); }
};

}  // namespace detail

// A task finished from outside (callback-style SDK calls, tests).
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsCompleted() const { return _state->done; }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(detail::Stored<U> value) {
        if (_state->done) return false;
        _state->value = std::move(value);
        Finish();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (_state->done) return false;
        _state->value.emplace();
        Finish();
        return true;
    }
    // The first outcome wins: once the task is done, later attempts return false and change
    // nothing.
    bool TrySetException(std::exception_ptr e) {
        if (_state->done) return false;
        _state->SetError(std::move(e));
        Finish();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    // Complete switches the current token to the waiter's, so the caller's is saved before and
    // restored after. The inner block must close before FlushDeferred, which does nothing while a
    // resume scope is open. Inside a pump the depth stays above zero, and the flush is left to the
    // outer level.
    void Finish() {
        auto saved = CancellationToken::Current();
        auto cont = _state->Complete();
        {
            TaskScheduler::ResumeScope scope;
            cont.resume();
        }
        CancellationToken::SetCurrent(saved);
        TaskScheduler::FlushDeferred();
    }
    std::shared_ptr<detail::TaskState<T>> _state;
};

// Starts a task and lets it run on its own.
template <class T>
void Forget(Task<T>&& task) {
    task.Forget();
}

}  // namespace Platform::Async
