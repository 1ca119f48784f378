/*
 * Puts the backend's API, the web functions and the sign-in service on one listener over one
 * shared BackendServer, with the routes registered in the constructor and so before Start can run.
 */
#include "server/backend/BackendHttpServer.h"

#include <stdexcept>

#include "server/backend/BackendStore.h"

namespace Server::Backend {

std::shared_ptr<BackendServer> OpenServerForDatabase(const BackendSettings& settings,
                                                     const std::string& databaseUrl,
                                                     const std::filesystem::path& contentDir) {
    return std::make_shared<BackendServer>(settings, OpenBackendStore(databaseUrl), contentDir);
}

BackendHttpServer::BackendHttpServer(std::shared_ptr<BackendServer> server)
    : _server(server), _api(server), _functions(server), _signIn(server) {
    _api.AddRoutes(_host);
    _functions.AddRoutes(_host);
    _signIn.AddRoutes(_host);
}

// Stopping first keeps handlers from running while the members they call are destroyed.
BackendHttpServer::~BackendHttpServer() {
    Stop();
}

bool BackendHttpServer::Start(int port, const std::string& address) {
    return _host.Start(port, address);
}

void BackendHttpServer::Stop() {
    _host.Stop();
}

}  // namespace Server::Backend
