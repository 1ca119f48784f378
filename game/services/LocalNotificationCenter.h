#pragma once
// Where the game's reminders go: the session's notification centre (the desktop's notification
// service and, for while the game is closed, the user's timers). The reminder manager reaches it
// through LocalNotification::Center; until the session wires it, reminders are dropped.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/core/seams/Seam.h"
#include "platform/services/NotificationCenter.h"

namespace Game::Services {

class ILocalNotificationCenter : public Dask::Core::SeamImplementation {
public:
    // Whether anything can show a scheduled reminder (no refresh is worth running otherwise).
    virtual bool CanDeliver() const = 0;
    // A blank reminder to fill in; none when there is nowhere to send it.
    virtual std::optional<Platform::ScheduledNotification> NewNotification() const = 0;
    virtual bool Schedule(const Platform::ScheduledNotification& n, int64_t nowUnixSeconds) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // Shows what is due.
    virtual void Poll(int64_t nowUnixSeconds) = 0;
    // Keeps the schedule (file and closed-game timers) in line with what was scheduled.
    virtual void Commit() = 0;
    virtual std::size_t PendingCount() const = 0;
    virtual std::vector<int> PendingIds() const = 0;
};

// Nowhere to send reminders: every one is dropped.
class NoLocalNotificationCenter final : public ILocalNotificationCenter {
public:
    bool CanDeliver() const override { return false; }
    std::optional<Platform::ScheduledNotification> NewNotification() const override { return std::nullopt; }
    bool Schedule(const Platform::ScheduledNotification&, int64_t) override { return false; }
    void Cancel(int) override {}
    void CancelAll() override {}
    void Poll(int64_t) override {}
    void Commit() override {}
    std::size_t PendingCount() const override { return 0; }
    std::vector<int> PendingIds() const override { return {}; }
    std::string_view ImplementationName() const override { return "NoLocalNotificationCenter"; }
};

// The desktop's centre, shared with the session that made it for the data directory.
class DesktopLocalNotificationCenter final : public ILocalNotificationCenter {
public:
    explicit DesktopLocalNotificationCenter(std::shared_ptr<Platform::NotificationCenter> center)
        : _center(std::move(center)) {}
    bool CanDeliver() const override { return _center->CanDeliver(); }
    std::optional<Platform::ScheduledNotification> NewNotification() const override {
        return _center->NewNotification();
    }
    bool Schedule(const Platform::ScheduledNotification& n, int64_t now) override {
        return _center->Schedule(n, now);
    }
    void Cancel(int id) override { _center->Cancel(id); }
    void CancelAll() override { _center->CancelAll(); }
    void Poll(int64_t now) override { _center->Poll(now); }
    void Commit() override { _center->Commit(); }
    std::size_t PendingCount() const override { return _center->Pending().size(); }
    std::vector<int> PendingIds() const override;
    std::string_view ImplementationName() const override { return "DesktopLocalNotificationCenter"; }

private:
    std::shared_ptr<Platform::NotificationCenter> _center;
};

}  // namespace Game::Services
