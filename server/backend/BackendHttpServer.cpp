#include "server/backend/BackendHttpServer.h"

#include <stdexcept>

namespace Server::Backend {

std::shared_ptr<BackendServer> OpenServerForDatabase(const BackendSettings& settings,
                                                     const std::string& databaseUrl,
                                                     const std::filesystem::path& contentDir) {
    const std::string sqlite = "sqlite:";
    if (databaseUrl.rfind("postgresql://", 0) == 0 || databaseUrl.rfind("postgres://", 0) == 0)
        throw std::invalid_argument("this build has no PostgreSQL store; use sqlite:PATH");
    std::string path = databaseUrl.rfind(sqlite, 0) == 0 ? databaseUrl.substr(sqlite.size()) : databaseUrl;
    if (path.empty()) throw std::invalid_argument("the database address names no file");
    return std::make_shared<BackendServer>(settings, path, contentDir);
}

BackendHttpServer::BackendHttpServer(std::shared_ptr<BackendServer> server)
    : _server(server), _api(server), _functions(server), _signIn(server) {
    _api.AddRoutes(_host);
    _functions.AddRoutes(_host);
    _signIn.AddRoutes(_host);
}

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
