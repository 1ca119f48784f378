#pragma once
// The analytics service on our own backend: every event is written to the persisted queue and
// sent in batches through the transport (the backend's events function). A batch leaves when
// enough events wait or a while after the last one; a failed send waits longer each time (up to
// a minute) and goes again with the same events, which the backend stores once. Field names that
// could carry a secret (tokens, e-mails, passwords, receipts, tickets) never leave the game.
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/AnalyticsEventQueue.h"
#include "platform/services/AnalyticsService.h"

namespace Platform {

class BackendAnalyticsSink final : public IAnalyticsService {
public:
    static constexpr const char* kFunctionName = "LogAnalyticsEvents";
    static constexpr size_t kDefaultBound = 20000;
    static constexpr size_t kBatchSize = 100;
    // Journal lines are written out in batches: at most this long after the first waiting one,
    // and at every pause and quit.
    static constexpr auto kPersistInterval = std::chrono::milliseconds(500);

    using Clock = std::chrono::steady_clock;
    // Sends one batch argument; calls done(true) once the backend stored it, done(false) when it
    // could not be reached. Returns false when it cannot send now (no session yet).
    using Transport = std::function<bool(const nlohmann::json& batch, std::function<void(bool stored)> done)>;

    BackendAnalyticsSink(std::filesystem::path queueFile, size_t bound = kDefaultBound);

    void SetTransport(Transport transport) { _transport = std::move(transport); }
    void LogEvent(std::string_view name, std::span<const AnalyticsField> fields) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    // Writes the queue's buffered journal lines out now.
    void Persist() override;
    // Sends a batch when one is due; `force` sends whatever waits (the session's end).
    void Pump(bool force = false);

    const AnalyticsEventQueue& Queue() const { return _queue; }
    bool SendInFlight() const { return _inFlight; }
    // Whether a field of this name is kept out of every event.
    static bool IsSecretName(std::string_view name);
    // The batch argument for the events waiting now (at most kBatchSize).
    nlohmann::json NextBatch() const;

private:
    void Done(int64_t lastSeq, bool stored);

    AnalyticsEventQueue _queue;
    Transport _transport;
    std::string _body;  // reused to build each event
    bool _inFlight = false;
    int _failures = 0;
    Clock::time_point _lastSend{};
    Clock::time_point _retryAt{};
    Clock::time_point _lastPersist{};
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Platform
