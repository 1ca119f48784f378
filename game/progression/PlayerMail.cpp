/*
 * Keeps one mail inventory and answers the mailbox's questions about it: what to list, what can be
 * claimed or deleted, how much is unread. Small per-mail tests (expired, has rewards, done) feed
 * the counts and the "any" checks, so changing one of them shifts several answers at once. Setup,
 * DeleteMail, RestoreMail and ClaimMail write the model first and raise OnMailUpdate last, so a
 * listener that queries back sees the new state. Deleting only sets a flag, which is why a mail
 * can be restored until the next Setup replaces the inventory.
 */
#include "game/progression/PlayerMail.h"

#include "kit/utils/DateUtils.h"

namespace Game::Progression {

using Dask::Utils::DateUtils;

// Pointers obtained from GetMail lead into the old inventory and must not be used after this call.
void PlayerMail::Setup(Orl::MailInventoryServerModel inventory) {
    _model = std::move(inventory);
    OnMailUpdate.Invoke();
}

void PlayerMail::MailUpdateEvent::Remove(const void* owner) {
    std::erase_if(_listeners, [owner](const auto& entry) { return entry.first == owner; });
}

void PlayerMail::MailUpdateEvent::Invoke() const {
    // A copy: a listener may add or remove listeners while it is told.
    const auto listeners = _listeners;
    // A listener added during this round is first called at the next one.
    for (const auto& [owner, l] : listeners)
        if (l) l();
}

int64_t PlayerMail::ParseDateSeconds(const std::optional<std::string>& text) {
    const auto date = DateUtils::ParseStringToDate(text.value_or(""), kDateFormat);
    return DateUtils::DateToUtcSecond(date);
}

bool PlayerMail::IsMailExpired(const Orl::MailModel& mail) {
    // Strictly earlier: a mail ending at 12:00:00 is still valid during that second and expires at
    // 12:00:01.
    return ParseDateSeconds(mail.EndDate) < DateUtils::UtcSecondNow();
}

bool PlayerMail::HasRewards(const Orl::MailModel& mail) {
    return mail.LstRewards && !mail.LstRewards->empty();
}

bool PlayerMail::IsLive(const Orl::MailModel& mail) {
    return !mail.IsDelete && !IsMailExpired(mail);
}

bool PlayerMail::IsMailDone(const Orl::MailModel& mail) {
    return HasRewards(mail) ? mail.IsClaim : mail.IsRead;
}

// Returns copies, so marks set later do not show in a list already handed out. The two filters are
// independent: a mail both deleted and expired needs both flags to appear.
std::vector<Orl::MailModel> PlayerMail::GetListMail(bool includeDeleted, bool includeExpired) const {
    std::vector<Orl::MailModel> out;
    for (const auto& [id, mail] : _model.Mails) {
        if (mail.IsDelete && !includeDeleted) continue;
        if (!includeExpired && IsMailExpired(mail)) continue;
        out.push_back(mail);
    }
    return out;
}

bool PlayerMail::CanClaimMail(const Orl::MailModel* mail) {
    return mail && HasRewards(*mail) && !mail->IsClaim;
}

bool PlayerMail::CanClaimAnyMailReward() const {
    for (const auto& [id, mail] : _model.Mails)
        if (IsLive(mail) && CanClaimMail(&mail)) return true;
    return false;
}

bool PlayerMail::CanDeleteAllMail() const {
    for (const auto& [id, mail] : _model.Mails)
        if (IsLive(mail) && mail.MailType != Orl::MailType::ChangeLog && IsMailDone(mail)) return true;
    return false;
}

bool PlayerMail::CanDeleteAllChangeLog() const {
    for (const auto& [id, mail] : _model.Mails)
        if (IsLive(mail) && mail.MailType == Orl::MailType::ChangeLog && IsMailDone(mail)) return true;
    return false;
}

// Reading does not lower this count: a live mail with rewards stays in it until claimed. Those
// without rewards are counted by GetUnreadNewsCount, so the two never overlap.
int PlayerMail::GetUnreadMailCount() const {
    int n = 0;
    for (const auto& [id, mail] : _model.Mails)
        if (IsLive(mail) && mail.MailType != Orl::MailType::ChangeLog && HasRewards(mail) && !mail.IsClaim)
            ++n;
    return n;
}

int PlayerMail::GetUnreadNewsCount() const {
    int n = 0;
    for (const auto& [id, mail] : _model.Mails)
        if (IsLive(mail) && mail.MailType != Orl::MailType::ChangeLog && !HasRewards(mail) && !mail.IsRead)
            ++n;
    return n;
}

// Rewards play no part here, while IsMailDone still asks for the claim: a change log that is read
// but has an unclaimed reward is not counted, yet is not done either.
int PlayerMail::GetUnreadChangeLogCount() const {
    int n = 0;
    for (const auto& [id, mail] : _model.Mails)
        if (IsLive(mail) && mail.MailType == Orl::MailType::ChangeLog && !mail.IsRead) ++n;
    return n;
}

const Orl::MailModel* PlayerMail::GetMail(const std::string& id) const {
    auto it = _model.Mails.find(id);
    return it == _model.Mails.end() ? nullptr : &it->second;
}

bool PlayerMail::DeleteMail(const std::string& id) {
    auto it = _model.Mails.find(id);
    if (it == _model.Mails.end() || it->second.IsDelete) return false;
    it->second.IsDelete = true;
    OnMailUpdate.Invoke();
    return true;
}

bool PlayerMail::RestoreMail(const std::string& id) {
    auto it = _model.Mails.find(id);
    if (it == _model.Mails.end() || !it->second.IsDelete) return false;
    it->second.IsDelete = false;
    OnMailUpdate.Invoke();
    return true;
}

bool PlayerMail::ClaimMail(const std::string& id) {
    auto it = _model.Mails.find(id);
    if (it == _model.Mails.end()) return false;
    // Unlike a repeated delete, a repeated claim returns true and raises the event again.
    it->second.IsClaim = true;
    OnMailUpdate.Invoke();
    return true;
}

}  // namespace Game::Progression
