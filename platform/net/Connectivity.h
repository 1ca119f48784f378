#pragma once
// The connectivity check: a HEAD request to the check address (a setting), online only when it
// answers 204. A captive portal's 200, a redirect or a server error count as offline. By default
// the app points the setting at its own loopback service host, which answers the check route.
#include <functional>
#include <string>

namespace Platform {

class HttpClient;
class LocalServiceHost;

class Connectivity {
public:
    static constexpr const char* kCheckPath = "/generate_204";
    static constexpr double kDefaultTimeoutSeconds = 5.0;

    // Adds the route that answers the check with 204 and an empty body.
    static void RegisterCheckRoute(LocalServiceHost& host);
    // "<host base url>/generate_204"
    static std::string CheckUrlFor(const LocalServiceHost& host);

    // The check address setting; empty until the app sets it (a check then reports offline).
    static void SetCheckUrl(std::string url);
    static std::string CheckUrl();

    // Sends the check; `done(online)` runs from the client's Poll. Returns the request id.
    static int Ping(HttpClient& client, std::function<void(bool)> done,
                    double timeoutSeconds = kDefaultTimeoutSeconds);
    static int Ping(HttpClient& client, const std::string& url, std::function<void(bool)> done,
                    double timeoutSeconds = kDefaultTimeoutSeconds);

    // Whether the device has a network to try: a non-loopback interface that is up, or a check
    // address on this machine.
    static bool IsNetworkReachable();
};

}  // namespace Platform
