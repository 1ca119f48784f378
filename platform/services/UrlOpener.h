#pragma once
// Opens a web address in the system's browser, for links in texts. Only https addresses whose
// host is on the allow-list are opened, and the system's opener gets the address as its one
// argument (no shell), so a crafted link can neither run a command nor reach another scheme.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// What hands an allowed address to a browser; true when it could.
class IUrlLauncher {
public:
    virtual ~IUrlLauncher() = default;
    virtual bool Launch(const std::string& url) = 0;
};

// The system's opener ("xdg-open"), given the address as its one argument.
class SystemUrlLauncher final : public IUrlLauncher {
public:
    bool Launch(const std::string& url) override;
};

// Headless runs: the address is logged, never opened.
class LoggingUrlLauncher final : public IUrlLauncher {
public:
    bool Launch(const std::string& url) override;
};

class UrlOpener {
public:
    // Hosts that links may open ("moorvale.example.com"); a host matches exactly or as a
    // sub-domain of an entry.
    static void SetAllowedHosts(std::vector<std::string> hosts);
    // Adds one host to the allow-list (the game's own fixed pages).
    static void AllowHost(std::string host);
    static bool IsAllowed(std::string_view url);
    // False, with the reason logged, when the address is refused or the opener cannot start.
    static bool Open(std::string_view url);
    // Who opens the allowed links: the system's opener unless the app or a test sets another;
    // none goes back to the system's.
    static void SetLauncher(std::shared_ptr<IUrlLauncher> launcher);
};

}  // namespace Platform
