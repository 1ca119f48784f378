#pragma once
// The game's local notifications: a schedule by id, kept in a file in the data directory,
// delivered on the desktop's notification service while the game runs and handed to the user's
// systemd timers (where there are any) for while it is closed. A time already past is never
// scheduled, and a notification once delivered is never delivered again, however often the
// schedule is rebuilt. Without a notification service the centre says so once and does nothing.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/services/DesktopNotifier.h"
#include "platform/services/ReminderTimers.h"

namespace Platform {

struct ScheduledNotification {
    int Id = 0;
    std::string Title;
    std::string Body;
    std::string Group;
    std::string SmallIcon;
    std::string LargeIcon;
    bool RemoveOnTap = true;
    int64_t DeliveryUnixSeconds = 0;
};

class NotificationCenter {
public:
    // Delivered notifications remembered (id and time), newest kept.
    static constexpr size_t kDeliveredKept = 256;

    NotificationCenter(std::filesystem::path scheduleFile, std::unique_ptr<DesktopNotifier> notifier,
                       std::unique_ptr<IReminderTimers> timers);
    ~NotificationCenter();

    bool HasService() const { return _notifier != nullptr; }
    // Whether anything can show a scheduled notification: the service or the closed-game timers.
    bool CanDeliver() const { return _notifier != nullptr || _timers != nullptr; }
    // A blank notification to fill in.
    std::optional<ScheduledNotification> NewNotification() const;
    // False (nothing scheduled) for a time not after now or one already delivered.
    bool Schedule(const ScheduledNotification& n, int64_t nowUnixSeconds);
    void Cancel(int id);
    void CancelAll();
    // Delivers what is due; the game calls it every frame or so.
    void Poll(int64_t nowUnixSeconds);
    // Writes the schedule and brings the closed-game timers in line with it.
    void Commit();

    const std::map<int, ScheduledNotification>& Pending() const { return _pending; }
    bool WasDelivered(int id, int64_t at) const { return _delivered.count({id, at}) > 0; }
    const char* TimersName() const;

private:
    void Load(int64_t nowUnixSeconds);

    std::filesystem::path _file;
    std::unique_ptr<DesktopNotifier> _notifier;
    std::unique_ptr<IReminderTimers> _timers;
    std::map<int, ScheduledNotification> _pending;
    std::map<int, int64_t> _armed;  // what the timers hold: id -> time
    std::set<std::pair<int, int64_t>> _delivered;
    std::deque<std::pair<int, int64_t>> _deliveredOrder;
    bool _dirty = false;
};

}  // namespace Platform
