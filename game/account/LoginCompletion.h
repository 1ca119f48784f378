#pragma once
// The completion record of one backend sign-in call and its bounded wait: callbacks write into
// it until it completes; after that (answer, time-out or cancellation) later writes are dropped.
#include <functional>
#include <memory>
#include <optional>

#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"

namespace Orl::detail {

template <class R>
struct LoginCompletion {
    bool completed = false;
    std::optional<R> result;
    std::optional<Platform::Backend::BackendError> error;
};

// Starts the call (which gets the record's two callbacks) and waits up to timeoutMs of engine
// time, one frame at a time. A call that throws, or a cancelled wait, completes with nothing.
template <class R>
Platform::Async::Task<std::shared_ptr<LoginCompletion<R>>> RunBounded(
    std::function<void(Platform::Backend::ResultCallback<R>, Platform::Backend::ErrorCallback)> start,
    int timeoutMs);

}  // namespace Orl::detail
