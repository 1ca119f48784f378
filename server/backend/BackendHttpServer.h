#pragma once
// A backend served on its own over HTTP: one listener carrying the backend's API
// ("/backend/<call>"), the game's web functions ("/api/<version>_<name>") and the Google sign-in
// service ("/api/loginwithgoogleaccount", "/api/linkgoogleaccount"), all on one BackendServer.
// It keeps nothing between requests that the database does not keep, so several of them may
// serve one database.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/net/LocalServiceHost.h"
#include "server/backend/BackendHttpApi.h"
#include "server/backend/BackendServer.h"
#include "server/backend/FunctionHost.h"
#include "server/backend/SignInService.h"

namespace Server::Backend {

// Opens the backend server for a database address: "sqlite:PATH" or a PostgreSQL connection URL
// ("postgresql://..."). Throws std::runtime_error (never showing a password) when the database
// cannot be opened or its address is not one of these.
std::shared_ptr<BackendServer> OpenServerForDatabase(const BackendSettings& settings,
                                                     const std::string& databaseUrl,
                                                     const std::filesystem::path& contentDir);

class BackendHttpServer {
public:
    explicit BackendHttpServer(std::shared_ptr<BackendServer> server);
    ~BackendHttpServer();
    BackendHttpServer(const BackendHttpServer&) = delete;
    BackendHttpServer& operator=(const BackendHttpServer&) = delete;

    void SetLimits(const LocalServiceHost::Limits& limits) { _host.SetLimits(limits); }
    // Port 0 picks a free one. False (logged) when the address cannot be bound.
    bool Start(int port = 0, const std::string& address = "127.0.0.1");
    // Finishes the requests in flight, then closes.
    void Stop();
    int Port() const { return _host.Port(); }
    std::string BaseUrl() const { return _host.BaseUrl(); }

    BackendServer& Server() { return *_server; }

private:
    std::shared_ptr<BackendServer> _server;
    BackendHttpApi _api;
    FunctionHost _functions;
    SignInService _signIn;
    LocalServiceHost _host;
};

}  // namespace Server::Backend
