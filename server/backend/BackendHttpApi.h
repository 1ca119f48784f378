#pragma once
// The backend's HTTP API: every IHostedBackend call as a route of its own, so that a game on
// another machine reaches a BackendServer the way the embedded client reaches it in-process.
// The wire form is in platform/backend/BackendWire.h. Requests are refused with an error record:
// 400 InvalidParams for a body that is not a JSON object or has mistyped fields, 401 without a
// live session, 403 where the caller lacks the role, 413 for bodies over kMaxBodyBytes. Neither
// bodies nor tickets nor passwords are ever logged: a refusal logs the call name and the code.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/LocalServiceHost.h"
#include "server/backend/BackendServer.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

class BackendHttpApi {
public:
    static constexpr size_t kMaxBodyBytes = 1 << 20;

    explicit BackendHttpApi(std::shared_ptr<BackendServer> server);

    // Registers one route per call on the host (before it starts).
    void AddRoutes(LocalServiceHost& host);
    // Answers one request as its route would (also used without a socket).
    ServiceResponse Handle(const ServiceRequest& request);

    static const std::vector<std::string>& CallNames();

private:
    std::shared_ptr<BackendServer> _server;
};

}  // namespace Server::Backend
