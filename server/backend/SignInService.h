#pragma once
// The Google sign-in web service over HTTP on loopback: "/api/loginwithgoogleaccount" signs in
// with a Google ID token (verified by the backend's installed verifier, never taken on trust) and
// answers {"Error": null, "Result": <login result>} or {"Error": <error record>, "Result": null};
// "/api/linkgoogleaccount" links a verified Google identity to the account whose live session
// ticket comes with it and answers {"Error": null} or {"Error": <error record>}. Both check the
// title id. Bodies are never logged.
#include <memory>
#include <string>

#include "platform/net/LocalServiceHost.h"
#include "server/backend/BackendServer.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

class SignInService {
public:
    static constexpr const char* kLoginPath = "/api/loginwithgoogleaccount";
    static constexpr const char* kLinkPath = "/api/linkgoogleaccount";

    explicit SignInService(std::shared_ptr<BackendServer> server);
    ~SignInService();
    SignInService(const SignInService&) = delete;
    SignInService& operator=(const SignInService&) = delete;

    bool Start(int port = 0);
    void Stop();
    std::string BaseUrl() const;
    // The same routes on another host (a server process serving everything on one listener).
    void AddRoutes(LocalServiceHost& host);

    // Answers one request as the route would (also used without a socket).
    ServiceResponse Handle(const ServiceRequest& request);

private:
    std::shared_ptr<BackendServer> _server;
    LocalServiceHost _host;
};

}  // namespace Server::Backend
