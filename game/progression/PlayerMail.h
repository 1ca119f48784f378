#pragma once
// The player's mail inventory as the mailbox shows it: replaced whole by every server copy, and
// marked locally where the mailbox must not wait for the server (a deletion shows at once). The
// device never marks a mail read: only the server does.
#include <functional>
#include <string>
#include <vector>

#include "game/core/records/MailInventoryServerModel.h"

namespace Game::Progression {

class PlayerMail {
public:
    static constexpr const char* kDateFormat = "yyyy/MM/dd HH:mm:ss";

    explicit PlayerMail(Orl::MailInventoryServerModel inventory = {}) : _model(std::move(inventory)) {}

    // Replaces the inventory (an empty one when none is given) and tells the listeners.
    void Setup(Orl::MailInventoryServerModel inventory);
    void Setup() { Setup(Orl::MailInventoryServerModel{}); }
    const Orl::MailInventoryServerModel& Inventory() const { return _model; }

    // Raised whenever the inventory is replaced or a mail is marked here.
    void AddMailUpdateListener(std::function<void()> listener) {
        _onMailUpdate.push_back(std::move(listener));
    }
    // The listeners added with this owner go (a popup or manager that is destroyed).
    void AddMailUpdateListener(const void* owner, std::function<void()> listener);
    void RemoveMailUpdateListeners(const void* owner);

    // The mails in the inventory's order, without the deleted and the expired ones unless asked.
    std::vector<Orl::MailModel> GetListMail(bool includeDeleted, bool includeExpired) const;
    static bool IsMailExpired(const Orl::MailModel& mail);
    static bool CanClaimMail(const Orl::MailModel* mail);
    // Done: a mail with rewards once claimed, one without once the server marked it read.
    static bool IsMailDone(const Orl::MailModel& mail);
    // Seconds since 1970 of a mail date; a text that does not parse is the earliest date there is.
    static int64_t ParseDateSeconds(const std::optional<std::string>& text);
    bool CanClaimAnyMailReward() const;
    bool CanDeleteAllMail() const;
    bool CanDeleteAllChangeLog() const;
    int GetUnreadMailCount() const;
    int GetUnreadNewsCount() const;
    int GetUnreadChangeLogCount() const;
    const Orl::MailModel* GetMail(const std::string& id) const;
    // False when the id is unknown or (for a delete) the mail is deleted already.
    bool DeleteMail(const std::string& id);
    bool ClaimMail(const std::string& id);
    // Shows a mail deleted here again (the server refused to delete it); false when it was not.
    bool RestoreMail(const std::string& id);

private:
    void RaiseMailUpdate();
    static bool IsLive(const Orl::MailModel& mail);
    static bool HasRewards(const Orl::MailModel& mail);

    Orl::MailInventoryServerModel _model;
    std::vector<std::function<void()>> _onMailUpdate;
    std::vector<std::pair<const void*, std::function<void()>>> _ownedListeners;
};

}  // namespace Game::Progression
