#pragma once
// The mailbox's three server calls: the list (kept fresh for a few seconds, so reopening the
// mailbox does not ask again), a claim (decided and credited by the server, with the cloud sync
// held back while it runs) and a deletion (shown at once, whatever the server answers).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/records/MailModel.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"

namespace Game::Progression {

class PlayerMail;

class MailManager : public Dask::Utils::ManualSingletonMono<MailManager> {
public:
    // The live mails: from the server when the last fetch is older than the fresh time, else
    // from the device's copy; an empty list when the server answers with an error.
    Platform::Async::Task<std::vector<Orl::MailModel>> GetMails();
    // True when the server paid the claim (its grants arrive with its answer).
    Platform::Async::Task<bool> ClaimMail(std::string mailId);
    // True when the server accepted the deletion; the mail is hidden on the device either way.
    Platform::Async::Task<bool> DeleteMail(std::string mailId);
    void UpdateMailNotice();
    // What the last notice update found: a reward waits in some live mail.
    bool CanClaimAnyReward() const { return _canClaimAny; }
    int64_t LastGetMailTime() const { return _lastGetMailTime; }

    void Start() override;
    void OnDestroy() override;

    // The device's copy the player-data manager holds; none before it exists.
    static PlayerMail* Mail();

private:
    void Subscribe();

    int64_t _lastGetMailTime = 0;
    int64_t _delayRequestTime = 5;
    bool _canClaimAny = false;
    std::weak_ptr<PlayerMail> _subscribed;
};

}  // namespace Game::Progression
