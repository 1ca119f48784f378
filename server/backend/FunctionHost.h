#pragma once
// The game's own web functions over real HTTP on loopback: "SyncModelAzure", "MailGet",
// "MailClaimReward", "MailDelete", "QUORPurchase" and "Mail_ToolSendMailToPlayer", each a JSON
// POST to "/api/<version>_<name>" (or "/api/<name>"). Callers are authenticated by the session
// ticket in the body, which the embedded backend issued. Answers: 200 with the function's JSON
// (a refusal carries its text in "Error"), 400 for a body that is not a JSON object, 401 without
// a live session, 403 for a function that needs a role the caller lacks, 404 for unknown names,
// 413 for oversized bodies. No body is ever logged.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/FaultInjector.h"
#include "platform/net/LocalServiceHost.h"
#include "server/backend/BackendServer.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

class FunctionHost {
public:
    static constexpr size_t kMaxBodyBytes = 1 << 20;

    explicit FunctionHost(std::shared_ptr<BackendServer> server);
    ~FunctionHost();
    FunctionHost(const FunctionHost&) = delete;
    FunctionHost& operator=(const FunctionHost&) = delete;

    bool Start(int port = 0);
    void Stop();
    bool IsRunning() const;
    // The same routes on another host (a server process serving everything on one listener).
    void AddRoutes(LocalServiceHost& host);
    std::string BaseUrl() const;
    FaultInjector& Faults() { return _faults; }

    // Answers one request as the HTTP route would (also used without a socket).
    ServiceResponse Handle(const ServiceRequest& request);

    static const std::vector<std::string>& FunctionNames();
    static const std::vector<std::string>& HostVersions();
    // The host table's rows: [{"Host": "DEV", "LstUrls": [{"Name": "MailGet", "Url": ...}, ...]}, ...].
    static nlohmann::json BuildHostTable(const std::string& baseUrl);
    // The table in use: the remote host of the settings when set, else this local host.
    nlohmann::json HostTable() const;

private:
    std::shared_ptr<BackendServer> _server;
    LocalServiceHost _host;
    FaultInjector _faults;
};

}  // namespace Server::Backend
