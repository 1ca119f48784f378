#pragma once
// The sending half of the sync machine: one periodic send of the queued models to the
// "SyncModelAzure" web function at most every 5 s, the full send right after a sign-in (whose
// success alone opens the periodic sends), and the 10 s loop. The queue itself belongs to the
// local player store, which hands it over through ISyncQueue. Main thread only; state is static
// and shared by every loop.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/PlayFab/SyncModelAzure.h"
#include "platform/async/Task.h"

namespace Brisko::LocalPlayerData {

// The change queue: model key to the model's JSON text as last saved.
class ISyncQueue {
public:
    virtual ~ISyncQueue() = default;
    virtual bool IsEmpty() const = 0;
    // Copies the queue and empties it.
    virtual std::map<std::string, std::string> TakeAll() = 0;
};

// One holder of the full send: its key and its model's JSON text.
struct SyncModelEntry {
    std::string Key;
    std::string Json;
};

class SyncManchineSender {
public:
    static constexpr int _loopTimeMs = 10000;
    static constexpr int _minSyncIntervalMs = 5000;
    static constexpr int kSendTimeoutSeconds = 5;

    // Held back while another part changes the account's data.
    static inline bool LockSync = false;

    static void SetQueue(ISyncQueue* queue);
    // Milliseconds since 1970-01-01 UTC; tests script it.
    static inline std::function<int64_t()> NowMs;

    // One periodic send attempt.
    static Platform::Async::Task<void> Sync();
    // The full send after a sign-in; none when it did not send.
    static Platform::Async::Task<std::optional<SyncModelAzureResponse>> SyncWhenLogin(std::vector<SyncModelEntry> players);
    // Starts one more loop (Sync, then 10 s) beside those already running, and returns at once.
    static void RunSyncLoop();

    static bool CanSync();
    static int64_t LastSyncTime();
    static void ResetForTests();
};

}  // namespace Brisko::LocalPlayerData
