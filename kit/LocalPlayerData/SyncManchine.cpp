/*
 * Keeps the latest JSON text per model key in a static map, and a static list of keys that Add
 * turns away.
 */
#include "kit/LocalPlayerData/SyncManchine.h"

#include <algorithm>

namespace Brisko::LocalPlayerData {

void SyncManchine::Add(const std::string& key, const LocalBaseModel* model) {
    if (!model || IsIgnoreKey(key)) return;
    // Serialised at once, so later changes to the model don't reach this entry until the next Add
    // of its key.
    _dctChangeModels[key] = model->ToJson().dump();
}

void SyncManchine::ClearAll() { _dctChangeModels.clear(); }

void SyncManchine::AddIgnoreKey(const std::string& key) {
    if (!IsIgnoreKey(key)) _lstIgnoreKeys.push_back(key);
}

bool SyncManchine::IsIgnoreKey(const std::string& key) {
    return std::find(_lstIgnoreKeys.begin(), _lstIgnoreKeys.end(), key) != _lstIgnoreKeys.end();
}

Platform::Async::Task<void> SyncManchine::Sync() { return Platform::Async::Task<void>::CompletedTask(); }

void SyncManchine::ResetForTests() {
    _dctChangeModels.clear();
    _lstIgnoreKeys.clear();
    LockSync = false;
}

}  // namespace Brisko::LocalPlayerData
