/*
 * Checks a link against the https scheme and a host list, then passes it to a replaceable
 * launcher. Open asks IsAllowed first, so a refused address does not reach the launcher. The host
 * list starts empty, so every link is refused until a host is added. Hosts are stored in lower
 * case, which lets IsAllowed compare them directly.
 */
#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"

extern char** environ;

namespace Platform {

namespace {

std::vector<std::string>& Hosts() {
    static std::vector<std::string> hosts;
    return hosts;
}

std::shared_ptr<IUrlLauncher>& Launcher() {
    static std::shared_ptr<IUrlLauncher> launcher = std::make_shared<SystemUrlLauncher>();
    return launcher;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

bool SystemUrlLauncher::Launch(const std::string& url) {
    char program[] = "xdg-open";
    // argv takes non-const pointers, hence this copy and the array above.
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    // Zero only means the child was started; its exit status below decides the result.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open hands the address to the browser and returns; reap it so no zombie stays.
    int status = 0;
    // Blocks the calling thread until the opener exits.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool LoggingUrlLauncher::Launch(const std::string& url) {
    Debug::Log("[UrlOpener] headless: not opening " + url);
    return true;
}

void UrlOpener::SetAllowedHosts(std::vector<std::string> hosts) {
    for (auto& h : hosts) h = Lower(h);
    Hosts() = std::move(hosts);
}

void UrlOpener::AllowHost(std::string host) {
    host = Lower(host);
    auto& hosts = Hosts();
    if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(std::move(host));
}

bool UrlOpener::IsAllowed(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || Lower(url.substr(0, scheme.size())) != scheme) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    std::string_view rest = url.substr(scheme.size());
    // With no path, query or fragment this is npos, and substr takes everything that is left.
    const size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos) return false;  // no user-info tricks
    // Drops a port: "Shop.Example.com:8443" becomes "shop.example.com".
    std::string host = Lower(authority.substr(0, authority.find(':')));
    if (host.empty()) return false;
    for (const auto& allowed : Hosts()) {
        if (host == allowed) return true;
        // The dot belongs to the suffix: an entry "example.com" admits "shop.example.com" but not
        // "badexample.com". The length test demands at least one character before the dot.
        if (host.size() > allowed.size() + 1 && host.ends_with("." + allowed)) return true;
    }
    return false;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Debug::LogWarning("[UrlOpener] refused a link that is not an allowed https address");
        return false;
    }
    const std::string address(url);
    const bool ok = Launcher()->Launch(address);
    if (!ok) Debug::LogWarning("[UrlOpener] the system's opener could not open " + address);
    return ok;
}

void UrlOpener::SetLauncher(std::shared_ptr<IUrlLauncher> launcher) {
    Launcher() = launcher ? std::move(launcher) : std::make_shared<SystemUrlLauncher>();
}

}  // namespace Platform
