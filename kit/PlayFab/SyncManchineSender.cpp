/*
 * Sends queued model changes to the backend, driven by a loop that never ends. SyncWhenLogin
 * closes the periodic sends, makes the full send and reopens them only if the answer carries no
 * error. Sync then passes a row of gates before it takes the queue. Both work on one static State.
 */
#include "kit/PlayFab/SyncManchineSender.h"

#include <chrono>

#include "kit/PlayFab/APIManager.h"
#include "kit/PlayFab/LocalAccount.h"
#include "platform/async/Awaitables.h"

namespace Brisko::LocalPlayerData {

using Platform::Async::Task;
using PlayFabAPI::APIManager;

namespace {

struct State {
    ISyncQueue* queue = nullptr;
    bool canSync = false;
    int64_t lastSyncTime = 0;
};

State& S() {
    static State s;
    return s;
}

int64_t Now() {
    if (SyncManchineSender::NowMs) return SyncManchineSender::NowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool SameAccount() { return APIManager::CurrentPlayFabId() == PlayFabAPI::LocalAccount::GetPlayFabId(); }

}  // namespace

// Keeps a bare pointer: the queue must outlive its use here or be replaced with null, which Sync
// accepts.
void SyncManchineSender::SetQueue(ISyncQueue* queue) { S().queue = queue; }
bool SyncManchineSender::CanSync() { return S().canSync; }
int64_t SyncManchineSender::LastSyncTime() { return S().lastSyncTime; }

void SyncManchineSender::ResetForTests() {
    S() = State{};
    LockSync = false;
    NowMs = nullptr;
}

Task<void> SyncManchineSender::Sync() {
    auto& s = S();
    if (APIManager::CurrentPlayFabId().empty()) co_return;
    if (!s.canSync || LockSync) co_return;
    if (!SameAccount()) co_return;
    // Checked before the interval, so an empty queue leaves lastSyncTime alone and the next change
    // need not wait for it.
    if (!s.queue || s.queue->IsEmpty()) co_return;
    const int64_t now = Now();
    if (now - s.lastSyncTime < _minSyncIntervalMs) co_return;
    // Set before the await, so another loop entering Sync during the send meets the interval
    // check.
    s.lastSyncTime = now;
    // Emptied before the send: saves made while it is in flight wait for the next one.
    SyncModelAzureRequest request(s.queue->TakeAll());
    (void)co_await APIManager::CallAzureHost<SyncModelAzureResponse>(request, false, PlayFabAPI::LoadingOption::Empty,
                                                                     kSendTimeoutSeconds);
}

Task<std::optional<SyncModelAzureResponse>> SyncManchineSender::SyncWhenLogin(std::vector<SyncModelEntry> players) {
    auto& s = S();
    s.canSync = false;
    // Nobody signed in has no ticket to send.
    if (APIManager::CurrentPlayFabId().empty() || !SameAccount()) co_return std::nullopt;
    std::map<std::string, std::string> models;
    // With duplicate keys the last entry wins.
    for (auto& p : players) models[p.Key] = std::move(p.Json);
    SyncModelAzureRequest request(std::move(models));
    auto answer = co_await APIManager::CallAzureHost<SyncModelAzureResponse>(request, false, PlayFabAPI::LoadingOption::Empty,
                                                                             kSendTimeoutSeconds);
    s.canSync = answer.Error.empty();
    co_return answer;
}

namespace {
Task<void> Loop() {
    for (;;) {
        co_await SyncManchineSender::Sync();
        // The delay starts after Sync has finished, so a slow send lengthens the round beyond 10
        // s.
        co_await Platform::Async::Delay(SyncManchineSender::_loopTimeMs);
    }
}
}  // namespace

void SyncManchineSender::RunSyncLoop() { Loop().Forget(); }

}  // namespace Brisko::LocalPlayerData
