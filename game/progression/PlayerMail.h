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

    // Raised whenever the inventory is replaced or a mail is marked here. A listener belongs to an
    // owner (a popup or manager) and goes with it; listeners may come and go while it is raised.
    class MailUpdateEvent {
    public:
        void Add(const void* owner, std::function<void()> listener) {
            _listeners.emplace_back(owner, std::move(listener));
        }
        void Remove(const void* owner);
        void Invoke() const;
        int Count() const { return static_cast<int>(_listeners.size()); }

    private:
        std::vector<std::pair<const void*, std::function<void()>>> _listeners;
    };
    MailUpdateEvent OnMailUpdate;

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
    static bool IsLive(const Orl::MailModel& mail);
    static bool HasRewards(const Orl::MailModel& mail);

    Orl::MailInventoryServerModel _model;
};

}  // namespace Game::Progression
