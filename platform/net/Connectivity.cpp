/*
 * Decides whether the app counts as online, by a HEAD request that must be answered with 204, and
 * offers a local look at the network interfaces that sends nothing. The check address is shared
 * state behind a mutex; CheckUrl hands out a copy, so the lock is not held while a request is
 * sent. The client must be polled for Ping's callback to run.
 */
#include "platform/net/Connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <mutex>

#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LocalServiceHost.h"

namespace Platform {

namespace {
std::mutex g_mutex;
std::string g_checkUrl;

bool IsLoopbackUrl(const std::string& url) {
    for (const char* prefix :
         {"http://127.0.0.1", "http://localhost", "http://[::1]", "https://127.0.0.1", "https://localhost"})
        if (url.rfind(prefix, 0) == 0) {
            auto rest = url.substr(std::char_traits<char>::length(prefix));
            if (rest.empty() || rest[0] == ':' || rest[0] == '/') return true;
        }
    return false;
}
}  // namespace

void Connectivity::RegisterCheckRoute(LocalServiceHost& host) {
    host.Handle("*", kCheckPath, [](const ServiceRequest&) { return ServiceResponse{204, "", ""}; });
}

std::string Connectivity::CheckUrlFor(const LocalServiceHost& host) {
    return host.BaseUrl() + kCheckPath;
}

void Connectivity::SetCheckUrl(std::string url) {
    std::lock_guard lock(g_mutex);
    g_checkUrl = std::move(url);
}

std::string Connectivity::CheckUrl() {
    std::lock_guard lock(g_mutex);
    return g_checkUrl;
}

int Connectivity::Ping(HttpClient& client, std::function<void(bool)> done, double timeoutSeconds) {
    return Ping(client, CheckUrl(), std::move(done), timeoutSeconds);
}

int Connectivity::Ping(HttpClient& client, const std::string& url, std::function<void(bool)> done,
                       double timeoutSeconds) {
    // An empty address is only logged here; the request still goes to the client, so done is
    // answered from Poll as usual.
    if (url.empty()) Debug::LogWarning("[Connectivity] no check address is set");
    return client.Head(url, timeoutSeconds, [done = std::move(done)](const HttpResponse& res) {
        if (done) done(res.Ok() && res.status == 204);
    });
}

bool Connectivity::IsNetworkReachable() {
    if (IsLoopbackUrl(CheckUrl())) return true;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    for (auto* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs may list an interface without an address; such an entry proves no usable
        // network.
        if (!a->ifa_addr) continue;
        const unsigned flags = a->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up;
}

}  // namespace Platform
