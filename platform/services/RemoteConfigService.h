#pragma once
// The remote-configuration service client: in-app defaults, one fetch-and-activate per run, typed
// reads of the active values. The fetch and activation finish on a worker thread.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct RemoteFetchResult {
    enum class TaskState { Completed, Cancelled, Faulted };
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FailureReason { None, Throttled, Error };

    TaskState Task = TaskState::Completed;
    LastFetchStatus Status = LastFetchStatus::Success;
    FailureReason Reason = FailureReason::None;
    std::string Message;         // what went wrong, for the log
    int64_t FetchTimeMs = 0;     // Unix milliseconds of the last fetch
    int64_t ThrottledEndMs = 0;  // Unix milliseconds
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // True when the client can run on this device.
    virtual bool CheckDependencies() = 0;
    virtual std::string DefaultAppName() const = 0;
    // The crash reporter's switch: uncaught exceptions are reported as fatal. No-op without one.
    virtual void ReportUncaughtExceptionsAsFatal() {}
    // The messaging client's registration-token event; the handler may run on any thread.
    // No-op for a client without messaging.
    virtual void SubscribeTokenReceived(std::function<void(const std::string& token)> onToken) {
        (void)onToken;
    }
    // Main thread, before the fetch.
    virtual void SetDefaults(std::map<std::string, nlohmann::json> defaults) = 0;
    // Starts the fetch; onFetched runs on a worker thread when it ends.
    virtual void FetchAsync(std::function<void(const RemoteFetchResult&)> onFetched) = 0;
    // Activates the fetched values; runs onActivated on the calling (worker) thread.
    virtual void ActivateAsync(std::function<void()> onActivated) = 0;
    // The active value of a key: the fetched one, else the registered default, else none.
    // Read only after activation was announced (or on the worker that activated).
    virtual std::optional<nlohmann::json> GetValue(const std::string& key) const = 0;
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace Platform
