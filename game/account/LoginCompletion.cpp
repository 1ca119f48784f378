/*
 * Turns a callback-style backend call into something a coroutine can await. RunBounded gives the
 * call two callbacks that write into a shared record, waits until the record completes or time
 * runs out, then closes it and returns it. A record with neither result nor error means that no
 * answer was had.
 */
#include "game/account/LoginCompletion.h"

#include "kit/core/Log.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Clock.h"

namespace Orl::detail {

template <class R>
Platform::Async::Task<std::shared_ptr<LoginCompletion<R>>> RunBounded(
    std::function<void(Platform::Backend::ResultCallback<R>, Platform::Backend::ErrorCallback)> start,
    int timeoutMs) {
    auto rec = std::make_shared<LoginCompletion<R>>();
    try {
        start(
            [rec](const R& r) {
                // The first answer wins; a second callback must not overwrite what the waiting
                // coroutine may already be reading.
                if (rec->completed) return;
                rec->result = r;
                rec->completed = true;
            },
            [rec](const Platform::Backend::BackendError& e) {
                if (rec->completed) return;
                rec->error = e;
                rec->completed = true;
            });
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("Backend sign-in call failed: ") + e.what());
        // The call may have run a callback before it threw, so anything already written is
        // cleared.
        rec->result.reset();
        rec->error.reset();
        rec->completed = true;
    }
    // Dividing by 1000.0 keeps fractions: 2500 ms gives 2.5 s, where whole-number division would
    // give 2.
    const double deadline = Platform::Clock::NowSeconds() + timeoutMs / 1000.0;
    // A cancelled wait ends the sign-in with nothing rather than unwinding the caller. The wait is
    // named: temporaries inside a co_await expression are not safe with every compiler.
    auto* raw = rec.get();
    // The small slack lets a frame that lands a rounding error short of the deadline count as
    // having reached it. The raw pointer stays valid because rec outlives the wait.
    Platform::Async::WaitUntil wait(
        [raw, deadline] { return raw->completed || Platform::Clock::NowSeconds() >= deadline - 1e-6; });
    bool cancelled = false;
    try {
        co_await wait;
    } catch (const Platform::Async::OperationCanceledException&) {
        cancelled = true;
    }
    // An answer that arrived before the cancellation was seen is kept.
    if (cancelled && !rec->completed) {
        rec->result.reset();
        rec->error.reset();
    }
    rec->completed = true;  // a late answer has no effect
    co_return rec;
}

// The template's body is in this file, so each result type used elsewhere needs an instantiation
// here, or the program fails to link.
template Platform::Async::Task<std::shared_ptr<LoginCompletion<Platform::Backend::LoginResult>>> RunBounded(
    std::function<void(Platform::Backend::ResultCallback<Platform::Backend::LoginResult>,
                       Platform::Backend::ErrorCallback)>,
    int);
template Platform::Async::Task<std::shared_ptr<LoginCompletion<Platform::Backend::Empty>>> RunBounded(
    std::function<void(Platform::Backend::ResultCallback<Platform::Backend::Empty>,
                       Platform::Backend::ErrorCallback)>,
    int);

template Platform::Async::Task<std::shared_ptr<LoginCompletion<Platform::Backend::UserDataMap>>> RunBounded(
    std::function<void(Platform::Backend::ResultCallback<Platform::Backend::UserDataMap>,
                       Platform::Backend::ErrorCallback)>,
    int);

}  // namespace Orl::detail
