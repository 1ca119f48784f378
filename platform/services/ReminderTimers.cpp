/*
 * Turns reminders into transient systemd user timers by running command-line tools. Arm names a
 * unit after the reminder's id and gives it a calendar time and a busctl command; Disarm and
 * DisarmAll find units by that same name prefix, so timers from an earlier run can be stopped
 * without any stored state. Each command is waited for, so these calls block the caller until the
 * tool exits.
 */
#include "platform/services/ReminderTimers.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/NotificationCenter.h"

// POSIX leaves this declaration to the program; it hands the child our environment, which the
// tools need to find the user session.
extern char** environ;

namespace Platform {

namespace {

// Runs a command without a shell and waits for it; true when it succeeded.
bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The spawn call takes non-const pointers but doesn't change the strings. They point into
    // args, which outlives the call.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) return false;
    int status = 0;
    // Waiting also reaps the child, which would otherwise remain as a zombie. A child ended by a
    // signal counts as a failure, as does a non-zero exit code.
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// systemd expands specifiers and variables in a unit's command line: texts must not carry them.
std::string Plain(const std::string& text) {
    std::string out;
    // "50% off $5" comes out as "50 off 5".
    for (char c : text)
        if (c != '%' && c != '$' && c != '\\') out += c;
    return out;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all = path;
    size_t start = 0;
    // The last directory has no colon after it, so the loop ends through the break.
    // "/usr/bin::/bin" yields "/usr/bin", an empty part that is skipped, and "/bin".
    while (start <= all.size()) {
        const size_t end = all.find(':', start);
        const auto dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::error_code ec;
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program, ec)) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool SystemdReminderTimers::Available() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec)) return false;
    return OnPath("systemd-run") && OnPath("systemctl") && OnPath("busctl");
}

void SystemdReminderTimers::Arm(const ScheduledNotification& n) {
    // systemd-run refuses a unit name that is still in use, so an earlier timer with this id is
    // stopped first.
    Disarm(n.Id);
    const std::time_t due = static_cast<std::time_t>(n.DeliveryUnixSeconds);
    std::tm utc{};
    gmtime_r(&due, &utc);
    char when[64];
    // Written in UTC and marked so, which keeps the local time zone and clock changes from
    // shifting it; 0 would give "1970-01-01 00:00:00 UTC".
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
    const std::string unit = kUnitPrefix + std::to_string(n.Id);
    // The words after the signature must match it in order: application name, replaced id, icon,
    // title, body, a count of 0 actions, 1 hint given as key, type and value, and the timeout.
    const bool ok = Run({"systemd-run",
                         "--user",
                         "--quiet",
                         "--collect",
                         "--unit=" + unit,
                         std::string("--on-calendar=") + when,
                         "--timer-property=AccuracySec=1s",
                         "busctl",
                         "--user",
                         "call",
                         "org.freedesktop.Notifications",
                         "/org/freedesktop/Notifications",
                         "org.freedesktop.Notifications",
                         "Notify",
                         "susssasa{sv}i",
                         "Moorvale",
                         "0",
                         Plain(n.LargeIcon),
                         Plain(n.Title),
                         Plain(n.Body),
                         "0",
                         "1",
                         "category",
                         "s",
                         Plain(n.Group),
                         "-1"});
    if (!ok) Debug::LogWarning("[Notifications] the user session did not take the reminder " + unit);
}

void SystemdReminderTimers::Disarm(int id) {
    const std::string unit = kUnitPrefix + std::to_string(id);
    // The result is ignored, because having no such timer is the usual case when Arm calls this.
    Run({"systemctl", "--user", "stop", unit + ".timer"});
}

void SystemdReminderTimers::DisarmAll() {
    // No shell is involved, so the asterisk reaches systemctl, which matches it against the loaded
    // units.
    Run({"systemctl", "--user", "stop", std::string(kUnitPrefix) + "*.timer"});
}

}  // namespace Platform
