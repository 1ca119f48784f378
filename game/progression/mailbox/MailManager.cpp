/*
 * Fetches, claims and deletes mails through host calls, keeping the device's mail copy and the
 * claim notice in step with the answers. Start and each GetMails call try to subscribe to that
 * copy, whose update event recomputes the notice. Code that runs after an await looks the copy up
 * again, because the player data may have gone or changed meanwhile. Overlapping claims share one
 * counter that holds the cloud sync lock.
 */
#include "game/progression/mailbox/MailManager.h"

#include <exception>

#include "game/account/HostFunctionRecords.h"
#include "game/account/PlayerDataManager.h"
#include "game/core/data/OrlItemUtils.h"
#include "game/progression/PlayerMail.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/core/Log.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/DateUtils.h"
#include "platform/engine/ComponentRegistry.h"

namespace Game::Progression {

REGISTER_COMPONENT(MailManager);

using Brisko::LocalPlayerData::SyncManchine;
using Dask::Utils::DateUtils;

namespace {
// Holds the cloud sync back for as long as any claim is in flight: each claim lowers its part
// however it ends, and the last one out lowers the lock.
int claimsInFlight = 0;
// Two overlapping claims take the count to 1 and then 2; the first to end leaves 1 and the lock
// stays up, the second reaches 0 and lowers it.
struct SyncLock {
    SyncLock() {
        ++claimsInFlight;
        SyncManchine::LockSync = true;
    }
    ~SyncLock() {
        if (--claimsInFlight == 0) SyncManchine::LockSync = false;
    }
    // A copy would lower the count without having raised it, and so free the sync while another
    // claim still runs.
    SyncLock(const SyncLock&) = delete;
    SyncLock& operator=(const SyncLock&) = delete;
};
}  // namespace

PlayerMail* MailManager::Mail() {
    auto* data = Game::Account::PlayerDataManager::Registered();
    return data ? data->Mail.get() : nullptr;
}

void MailManager::Start() {
    Subscribe();
}

void MailManager::Subscribe() {
    // The player data makes its mail copy once its save is set up, which may be after this start.
    auto* data = Game::Account::PlayerDataManager::Registered();
    const auto& mail = data ? data->Mail : nullptr;
    // Repeated calls add no second listener for the same copy, while a replaced copy gets one of
    // its own. The weak pointer makes that comparison possible without keeping the mail alive.
    if (!mail || mail == _subscribed.lock()) return;
    mail->OnMailUpdate.Add(this, [this] { UpdateMailNotice(); });
    _subscribed = mail;
}

void MailManager::OnDestroy() {
    // The listener captures a bare this, so it must come off before the component goes; lock()
    // gives null when the mail copy went first.
    if (auto mail = _subscribed.lock()) mail->OnMailUpdate.Remove(this);
    _subscribed.reset();
    ManualSingletonMono::OnDestroy();
}

void MailManager::UpdateMailNotice() {
    auto* mail = Mail();
    _canClaimAny = mail && mail->CanClaimAnyMailReward();
}

Platform::Async::Task<std::vector<Orl::MailModel>> MailManager::GetMails() {
    Subscribe();
    const int64_t now = DateUtils::UtcSecondNow();
    // With a last fetch at second 100 and a delay of 5, calls up to second 104 are answered from
    // the device's copy and second 105 asks the server. The initial time of 0 sends the first call
    // to the server.
    if (now < _lastGetMailTime + _delayRequestTime) {
        auto* mail = Mail();
        co_return mail ? mail->GetListMail(false, false) : std::vector<Orl::MailModel>{};
    }
    Platform::Handle<MailManager> self(this);
    auto answer = co_await Orl::APIManagerWrapper::CallAzureHost<Orl::AzureAPI::MailGetResponse>(
        Orl::AzureAPI::MailGetRequest(), true, false);
    if (!answer.Error.empty()) {
        Game::Log::Warning("[MailManager] MailGet: " + answer.Error);
        co_return std::vector<Orl::MailModel>{};
    }
    auto* mail = Mail();
    if (!mail) co_return std::vector<Orl::MailModel>{};
    Orl::MailInventoryServerModel inventory;
    if (answer.MailInventoryServerModel) {
        try {
            inventory = answer.MailInventoryServerModel->get<Orl::MailInventoryServerModel>();
        } catch (const std::exception& e) {
            Game::Log::Error(std::string("[MailManager] MailGet sent no mailbox: ") + e.what());
            co_return mail->GetListMail(false, false);
        }
    }
    mail->Setup(std::move(inventory));
    // Reached only when no error came back and any mailbox sent could be read, so after a failed
    // fetch the next call asks again at once. The handle covers a manager destroyed during the
    // await.
    if (auto* manager = self.Get()) manager->_lastGetMailTime = DateUtils::UtcSecondNow();
    co_return mail->GetListMail(false, false);
}

Platform::Async::Task<bool> MailManager::ClaimMail(std::string mailId) {
    SyncLock lock;
    Platform::Handle<MailManager> self(this);
    Orl::AzureAPI::MailClaimRewardResponse answer;
    try {
        answer = co_await Orl::APIManagerWrapper::CallAzureHost<Orl::AzureAPI::MailClaimRewardResponse>(
            Orl::AzureAPI::MailClaimRewardRequest(mailId), true, false);
    } catch (const std::exception& e) {
        Dask::UI::UIManager::ShowAlertMessage(e.what(), Dask::UI::AlertType::Error);
        Game::Log::Error(std::string("[MailManager] MailClaimReward: ") + e.what());
        // Passed on so that the caller can tell a failed call from a refusal, which returns false
        // below.
        throw;
    }
    if (!answer.Error.empty()) {
        Game::Log::Warning("[MailManager] MailClaimReward " + mailId + ": " + answer.Error);
        co_return false;
    }
    // The server credited the rewards and sent the mailbox with the mail claimed: the device only
    // shows what arrived.
    auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
    // Rewards that cannot be parsed become an empty list, so the popup still opens after a paid
    // claim.
    param->ListItems =
        Orl::OrlItemUtils::ParseStringToListItem(answer.Rewards).value_or(std::vector<Orl::OrlItem>{});
    Dask::UI::UIManager::ShowPopup("Rewards", param);
    if (auto* manager = self.Get()) manager->UpdateMailNotice();
    co_return true;
}

Platform::Async::Task<bool> MailManager::DeleteMail(std::string mailId) {
    // Taken out of the device's copy before the request, so the list can drop the mail without
    // waiting; an error answer puts it back below.
    if (auto* mail = Mail()) mail->DeleteMail(mailId);
    auto answer = co_await Orl::APIManagerWrapper::CallAzureHost<Orl::AzureAPI::MailDeleteResponse>(
        Orl::AzureAPI::MailDeleteRequest(mailId), false, false);
    if (answer.Error.empty()) {
        answer.UpdateClientData();
        co_return true;
    }
    // A mail the server keeps must not vanish from the device until the next fetch.
    Game::Log::Warning("[MailManager] MailDelete " + mailId + ": " + answer.Error);
    if (auto* mail = Mail()) mail->RestoreMail(mailId);
    co_return false;
}

}  // namespace Game::Progression
