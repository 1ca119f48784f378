#pragma once
// Opens an address in the desktop's browser with xdg-open, started directly (posix_spawnp with
// an argument vector): no shell ever sees the address, so nothing in it can run as a command.
#include <string>

namespace Platform::Identity {

class SystemBrowser {
public:
    // Only http and https addresses are opened. False when the opener could not be started.
    static bool Open(const std::string& url);
};

}  // namespace Platform::Identity
