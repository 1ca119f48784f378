/*
 * Queues model JSON by key and posts the whole queue to the web function in one request.
 * SyncWhenLogin has to succeed first, because it sets the flag that Sync checks; Sync then empties
 * the queue into a request when its other checks pass too. The queue, the flag and the last send
 * time are static, so a send made by one loop also holds back the others.
 */
#include "kit/playerdata/SyncManchine.h"

#include <algorithm>

#include "kit/backend/APIManager.h"
#include "kit/backend/LocalAccount.h"
#include "platform/async/Awaitables.h"
#include "platform/async/CancellationToken.h"

namespace Brisko::LocalPlayerData {

using Platform::Async::Task;
using PlayFabAPI::APIManager;

namespace {

int64_t Now() {
    return SyncManchine::Clock->UtcMilliseconds();
}

// The signed-in account is the one whose data this device holds.
bool SameAccount() {
    return APIManager::CurrentPlayFabId() == PlayFabAPI::LocalAccount::GetPlayFabId();
}

Task<void> Loop() {
    for (;;) {
        co_await SyncManchine::Sync();
        co_await Platform::Async::Delay(SyncManchine::_loopTimeMs);
    }
}

}  // namespace

void SyncManchine::Add(const std::string& key, const LocalBaseModel* model) {
    if (!model || IsIgnoreKey(key)) return;
    _dctChangeModels[key] = model->ToJson().dump();
}

void SyncManchine::ClearAll() {
    _dctChangeModels.clear();
}

void SyncManchine::AddIgnoreKey(const std::string& key) {
    if (!IsIgnoreKey(key)) _lstIgnoreKeys.push_back(key);
}

bool SyncManchine::IsIgnoreKey(const std::string& key) {
    return std::find(_lstIgnoreKeys.begin(), _lstIgnoreKeys.end(), key) != _lstIgnoreKeys.end();
}

Task<void> SyncManchine::Sync() {
    if (APIManager::CurrentPlayFabId().empty()) co_return;
    if (!_canSync || LockSync) co_return;
    if (!SameAccount()) co_return;
    // Returns before the time is stamped, so an idle pass does not delay the next real send.
    if (_dctChangeModels.empty()) co_return;
    const int64_t now = Now();
    // After a send at 20000 ms, a call at 24999 stops here with the queue kept, and one at 25000
    // goes on.
    if (now - _lastSyncTime < _minSyncIntervalMs) co_return;
    // Stamped before the await, so another loop that runs while the request is in flight sees the
    // new time.
    _lastSyncTime = now;
    // Emptied before the send: saves made while it is in flight wait for the next one.
    SyncModelAzureRequest request(std::exchange(_dctChangeModels, {}));
    (void)co_await APIManager::CallAzureHost<SyncModelAzureResponse>(
        request, false, PlayFabAPI::LoadingOption::Empty, kSendTimeoutSeconds);
}

Task<std::optional<SyncModelAzureResponse>> SyncManchine::SyncWhenLogin(
    std::vector<PlayerInterface*> players) {
    // Periodic sends stay closed during the full send, and also after an early return below.
    _canSync = false;
    // Nobody signed in has no ticket to send.
    if (APIManager::CurrentPlayFabId().empty() || !SameAccount()) co_return std::nullopt;
    std::map<std::string, std::string> models;
    // Of two holders with the same key, the later one's JSON is kept.
    for (auto* p : players)
        if (p) models[p->GetKey()] = p->GetModel().ToJson().dump();
    SyncModelAzureRequest request(std::move(models));
    auto answer = co_await APIManager::CallAzureHost<SyncModelAzureResponse>(
        request, false, PlayFabAPI::LoadingOption::Empty, kSendTimeoutSeconds);
    _canSync = answer.Error.empty();
    co_return answer;
}

void SyncManchine::RunSyncLoop() {
    // Placed before Loop() so that the loop starts under the None token and not the caller's.
    Platform::Async::CancellationToken::Use detached(Platform::Async::CancellationToken::None());
    Loop().Forget();
}

void SyncManchine::ResetForTests() {
    _dctChangeModels.clear();
    _lstIgnoreKeys.clear();
    _canSync = false;
    _lastSyncTime = 0;
    LockSync = false;
}

}  // namespace Brisko::LocalPlayerData
