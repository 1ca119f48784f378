#pragma once
// The sync machine: every save made through the local player store records the saved model's
// JSON here, keyed by the model's key, unless the key is ignored. Sends go to the "SyncModelAzure"
// web function: the full send right after a sign-in (whose success alone opens the periodic
// sends), one periodic send at most every 5 s carrying what was queued since, and the 10 s loop.
// Main thread only; the state is static and shared by every loop.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/backend/SyncModelAzure.h"
#include "kit/core/seams/Seam.h"
#include "kit/playerdata/LocalBaseModel.h"
#include "kit/playerdata/PlayerInterface.h"
#include "kit/utils/UtcClock.h"
#include "platform/async/Task.h"

namespace Brisko::LocalPlayerData {

class SyncManchine {
public:
    static constexpr int _loopTimeMs = 10000;
    static constexpr int _minSyncIntervalMs = 5000;
    static constexpr int kSendTimeoutSeconds = 5;

    // Held back while another part changes the account's data.
    static inline bool LockSync = false;
    // When a send happened and whether the next may go; its own clock, so that a test scripts
    // the send interval without moving the dates the store's models record.
    static inline Dask::Core::Seam<Dask::Utils::IUtcClock> Clock{
        "SyncManchine::Clock", [] { return std::make_shared<Dask::Utils::SystemUtcClock>(); }};

    // Records the model's JSON as of now (replacing an earlier entry of the key).
    static void Add(const std::string& key, const LocalBaseModel* model);
    // Empties the change queue; the ignore list, the may-sync flag and the last send time stay.
    static void ClearAll();
    static void AddIgnoreKey(const std::string& key);
    static bool IsIgnoreKey(const std::string& key);

    // One periodic send attempt.
    static Platform::Async::Task<void> Sync();
    // The full send after a sign-in, holders in list order; none when it did not send.
    static Platform::Async::Task<std::optional<SyncModelAzureResponse>> SyncWhenLogin(
        std::vector<PlayerInterface*> players);
    // Starts one more loop (Sync, then 10 s) beside those already running, and returns at once.
    // The loop belongs to no level: it is not cancelled with the scope that started it.
    static void RunSyncLoop();

    static const std::map<std::string, std::string>& PendingChanges() { return _dctChangeModels; }
    static bool CanSync() { return _canSync; }
    static int64_t LastSyncTime() { return _lastSyncTime; }
    // Everything back to start-up state (tests).
    static void ResetForTests();

private:
    static inline std::map<std::string, std::string> _dctChangeModels;
    static inline std::vector<std::string> _lstIgnoreKeys;
    static inline bool _canSync = false;
    static inline int64_t _lastSyncTime = 0;
};

}  // namespace Brisko::LocalPlayerData
