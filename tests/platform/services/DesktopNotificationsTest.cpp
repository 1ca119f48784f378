// Notifications on a desktop notification service: a private session bus with python-dbusmock's
// notification daemon stands in for the desktop. The schedule's rules (no past time, nothing
// delivered twice, the file across runs) are checked without a bus.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/services/DesktopNotifier.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/ReminderTimers.h"
#include "tests/platform/storage/StorageTestDir.h"

extern char** environ;

namespace {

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

// A private session bus and dbusmock's notification daemon on it, both ended with the test.
class PrivateNotificationBus : public ::testing::Test {
protected:
    void SetUp() override {
        FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (!daemon) GTEST_SKIP() << "dbus-daemon is not installed";
        char line[512] = {0};
        if (fgets(line, sizeof line, daemon)) address = line;
        if (fgets(line, sizeof line, daemon)) busPid = std::atoi(line);
        pclose(daemon);
        while (!address.empty() && (address.back() == '\n' || address.back() == '\r')) address.pop_back();
        if (address.empty() || busPid <= 0) GTEST_SKIP() << "dbus-daemon could not start a private bus";
        // The system's Python has the Debian package; a Python of the user's own may come first.
        for (const char* candidate : {"python3", "/usr/bin/python3"})
            if (std::system((std::string(candidate) + " -c 'import dbusmock' 2>/dev/null").c_str()) == 0) {
                python = candidate;
                break;
            }
        if (python.empty()) GTEST_SKIP() << "python3-dbusmock is not installed (scripts/setup installs it)";
        logFile = dir.path() / "daemon.log";
        const std::string busEnv = "DBUS_SESSION_BUS_ADDRESS=" + address;
        std::vector<std::string> env{busEnv};
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("DBUS_SESSION_BUS_ADDRESS=", 0) != 0) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> args{
            "python3",       "-m", "dbusmock", "--session", "--template", "notification_daemon", "-l",
            logFile.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawnp(&mockPid, python.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
        // The daemon owns its name once it has started.
        for (int i = 0; i < 200 && !notifier; ++i) {
            notifier = DesktopNotifier::Connect(address);
            if (!notifier) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(notifier) << "the mock notification daemon did not come up";
    }
    void TearDown() override {
        notifier.reset();
        if (mockPid > 0) {
            kill(mockPid, SIGTERM);
            waitpid(mockPid, nullptr, 0);
        }
        if (busPid > 0) kill(busPid, SIGTERM);
    }
    std::string Log() const {
        std::ifstream in(logFile);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    StorageTestDir dir;
    std::string address;
    std::string python;
    int busPid = 0;
    pid_t mockPid = 0;
    std::filesystem::path logFile;
    std::unique_ptr<DesktopNotifier> notifier;
};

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
