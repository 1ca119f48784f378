#pragma once
// The sync machine's change queue: every save made through the local player store records the
// saved model's JSON here, keyed by the model's key, unless the key is ignored. The sends that
// empty the queue towards the backend plug in on top of it.
#include <map>
#include <string>
#include <vector>

#include "kit/LocalPlayerData/LocalBaseModel.h"
#include "platform/async/Task.h"

namespace Brisko::LocalPlayerData {

class SyncManchine {
public:
    static constexpr int _loopTimeMs = 10000;
    static constexpr int _minSyncIntervalMs = 5000;

    // Held back while another part changes the account's data.
    static inline bool LockSync = false;

    // Records the model's JSON as of now (replacing an earlier entry of the key).
    static void Add(const std::string& key, const LocalBaseModel* model);
    // Empties the change queue; the ignore list stays.
    static void ClearAll();
    static void AddIgnoreKey(const std::string& key);
    static bool IsIgnoreKey(const std::string& key);

    // One periodic send attempt. Until the backend client is wired in nothing can be sent, so
    // the queue is kept as it is for the next attempt.
    static Platform::Async::Task<void> Sync();

    static const std::map<std::string, std::string>& PendingChanges() { return _dctChangeModels; }
    // Queue and ignore list back to start-up state (tests).
    static void ResetForTests();

private:
    static inline std::map<std::string, std::string> _dctChangeModels;
    static inline std::vector<std::string> _lstIgnoreKeys;
};

}  // namespace Brisko::LocalPlayerData
