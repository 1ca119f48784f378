#pragma once
// A private D-Bus session bus with python-dbusmock's notification daemon on it, standing in for the
// desktop's notification service; both end with the test. The daemon logs every call it gets.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/DesktopNotifier.h"
#include "tests/platform/storage/StorageTestDir.h"

extern char** environ;

namespace NotificationTest {

using Platform::DesktopNotifier;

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

}  // namespace NotificationTest
