/*
 * Checks the address's scheme, starts xdg-open on it as a child process and leaves the waiting to
 * a detached thread, so a true result means that the opener started, not that a page was shown.
 */
#include "platform/identity/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

extern char** environ;

namespace Platform::Identity {

bool SystemBrowser::Open(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Debug::LogError("[Identity] refusing to open an address that is not http or https");
        return false;
    }
    // The argument vector needs writable char pointers, so both strings are local copies that must
    // live until posix_spawnp returns.
    std::string program = "xdg-open";
    std::string arg = url;
    std::vector<char*> argv = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror on rc and not on errno.
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Debug::LogError(std::string("[Identity] could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // xdg-open hands the address on and exits; reap it off the main thread so no zombie stays.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace Platform::Identity
