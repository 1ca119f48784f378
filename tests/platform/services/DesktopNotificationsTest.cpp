// Notifications on a desktop notification service: a private session bus with python-dbusmock's
// notification daemon stands in for the desktop. The schedule's rules (no past time, nothing
// delivered twice, the file across runs) are checked without a bus.
#include <gtest/gtest.h>

#include "platform/services/DesktopNotifier.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/ReminderTimers.h"
#include "tests/platform/services/PrivateNotificationBus.h"
#include "tests/platform/storage/StorageTestDir.h"

namespace {

using NotificationTest::PrivateNotificationBus;
using Platform::DesktopNotifier;
using Platform::NotificationCenter;
using Platform::ScheduledNotification;

ScheduledNotification At(int id, int64_t at, std::string title = "t") {
    ScheduledNotification n;
    n.Id = id;
    n.Title = std::move(title);
    n.Body = "b";
    n.Group = "OrlNotiChannelId";
    n.DeliveryUnixSeconds = at;
    return n;
}

// Records what the closed-game timers were asked.
class RecordingTimers final : public Platform::IReminderTimers {
public:
    explicit RecordingTimers(std::vector<std::string>& log) : _log(log) {}
    void Arm(const ScheduledNotification& n) override {
        _log.push_back("arm " + std::to_string(n.Id) + "@" + std::to_string(n.DeliveryUnixSeconds));
    }
    void Disarm(int id) override { _log.push_back("disarm " + std::to_string(id)); }
    void DisarmAll() override { _log.push_back("disarm all"); }
    const char* Name() const override { return "recording"; }

private:
    std::vector<std::string>& _log;
};

TEST(NotificationCenter, NoPastTimeIsScheduledAndADeliveredOneNeverComesBack) {
    StorageTestDir dir;
    const auto file = dir.path() / "notifications.json";
    const int64_t now = 1'800'000'000;
    {
        NotificationCenter center(file, nullptr, nullptr);
        EXPECT_FALSE(center.Schedule(At(30, now - 1), now));
        EXPECT_FALSE(center.Schedule(At(31, now), now));
        EXPECT_TRUE(center.Schedule(At(32, now + 10), now));
        EXPECT_TRUE(center.Schedule(At(10, now + 172800), now));
        center.Commit();
        center.Poll(now + 10);
        EXPECT_TRUE(center.WasDelivered(32, now + 10));
        // A rebuild a moment before the delivery's time was reached by the clock of another call.
        EXPECT_FALSE(center.Schedule(At(32, now + 10), now + 5));
        ASSERT_EQ(center.Pending().size(), 1u);
    }
    // The next run finds the schedule and what was delivered; what fell due meanwhile is dropped.
    NotificationCenter next(file, nullptr, nullptr);
    EXPECT_EQ(next.Pending().count(10), 1u);
    EXPECT_FALSE(next.Schedule(At(32, now + 10), now));
    NotificationCenter muchLater(file, nullptr, nullptr);
    muchLater.Poll(now + 200000);
    NotificationCenter after(file, nullptr, nullptr);
    EXPECT_TRUE(after.Pending().empty());
}

TEST(NotificationCenter, TimersAreRebuiltAtStartAndFollowOnlyWhatChanged) {
    std::vector<std::string> log;
    const int64_t now = 1'800'000'000;
    NotificationCenter center({}, nullptr, std::make_unique<RecordingTimers>(log));
    EXPECT_EQ(log, (std::vector<std::string>{"disarm all"}));
    center.Schedule(At(10, now + 100), now);
    center.Schedule(At(30, now + 200), now);
    center.Commit();
    log.clear();
    // The refresh moves the comeback reminder and keeps the daily one.
    center.Cancel(10);
    center.Schedule(At(10, now + 130), now + 30);
    center.Schedule(At(30, now + 200), now + 30);
    center.Commit();
    EXPECT_EQ(log, (std::vector<std::string>{"disarm 10", "arm 10@" + std::to_string(now + 130)}));
    log.clear();
    center.CancelAll();
    center.Commit();
    EXPECT_EQ(log, (std::vector<std::string>{"disarm 10", "disarm 30"}));
}

TEST_F(PrivateNotificationBus, ADueReminderIsShownOnTheDesktopOnce) {
    const int64_t now = 1'800'000'000;
    NotificationCenter center(dir.path() / "n.json", std::move(notifier), nullptr);
    ASSERT_TRUE(center.HasService());
    center.Schedule(At(30, now + 60, "A new day at the resort has begun."), now);
    center.Schedule(At(40, now + 3600, "Lunch rush!"), now);
    center.Commit();
    center.Poll(now + 59);
    center.Poll(now + 61);
    center.Poll(now + 62);
    const auto log = Log();
    EXPECT_NE(log.find("Notify"), std::string::npos) << log;
    EXPECT_NE(log.find("A new day at the resort has begun."), std::string::npos) << log;
    EXPECT_EQ(log.find("Lunch rush!"), std::string::npos) << log;
    EXPECT_EQ(log.find("Notify"), log.rfind("Notify")) << "delivered more than once:\n" << log;
}

TEST(DesktopNotifier, WithoutABusThereIsNoNotifier) {
    EXPECT_EQ(DesktopNotifier::Connect("unix:path=/nonexistent/moorvale-test-bus"), nullptr);
}

}  // namespace
