#pragma once
// Where reminders due while the game is closed wait. With a systemd user session they become
// transient user timers ("moorvale-reminder-<id>.timer") that show the notification through the
// session bus; without one they stay only in the game's schedule file.
#include <cstdint>
#include <string>

namespace Platform {

struct ScheduledNotification;

class IReminderTimers {
public:
    virtual ~IReminderTimers() = default;
    virtual void Arm(const ScheduledNotification& n) = 0;
    virtual void Disarm(int id) = 0;
    // Every timer of the game, whoever armed it (an earlier run included).
    virtual void DisarmAll() = 0;
    virtual const char* Name() const = 0;
};

class SystemdReminderTimers final : public IReminderTimers {
public:
    static constexpr const char* kUnitPrefix = "moorvale-reminder-";
    // Whether the user has a systemd session whose manager takes transient units.
    static bool Available();
    void Arm(const ScheduledNotification& n) override;
    void Disarm(int id) override;
    void DisarmAll() override;
    const char* Name() const override { return "systemd user timers"; }
};

}  // namespace Platform
