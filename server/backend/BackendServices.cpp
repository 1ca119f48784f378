#include "server/backend/BackendServices.h"

#include "kit/backend/APIManager.h"
#include "kit/core/Log.h"
#include "platform/backend/RemoteBackend.h"
#include "platform/engine/Paths.h"
#include "server/backend/EmbeddedBackend.h"
#include "server/backend/FunctionHost.h"

namespace Server::Backend {

using Brisko::PlayFabAPI::APIManager;
using Brisko::PlayFabAPI::APIRequest;

namespace {
struct Services {
    std::shared_ptr<Server::Backend::EmbeddedBackend> backend;
    std::shared_ptr<Platform::Backend::RemoteBackend> remote;
    std::unique_ptr<Server::Backend::FunctionHost> host;
    std::shared_ptr<Orl::OrlAzureHostVersion> table;
};
Services& S() {
    static Services s;
    return s;
}
}  // namespace

bool BackendServices::Start(Orl::HostVersion version,
                            std::shared_ptr<Server::Backend::BackendServer> server) {
    Stop();
    auto& s = S();
    if (!server) {
        const auto settings = Platform::Backend::BackendSettings::Load(Platform::Paths::DataDir());
        if (!settings.SharedServerUrl.empty()) {
            s.remote = std::make_shared<Platform::Backend::RemoteBackend>(
                settings.SharedServerUrl, settings.TitleId, APIManager::Http());
            APIManager::SetBackend(s.remote);
            s.table = std::make_shared<Orl::OrlAzureHostVersion>();
            s.table->CurrentVersion = version;
            s.table->LoadRows(FunctionHost::BuildHostTable(s.remote->BaseUrl()));
            APIManager::AzureHost = s.table;
            APIRequest::Version = std::string(Orl::ToString(version));
            Game::Log::Info("[APIManager] the backend is the shared server at " + s.remote->BaseUrl());
            return true;
        }
        server = Server::Backend::EmbeddedBackend::OpenDefaultServer();
    }
    s.backend = std::make_shared<Server::Backend::EmbeddedBackend>(server);
    APIManager::SetBackend(s.backend);
    s.host = std::make_unique<Server::Backend::FunctionHost>(server);
    const bool started = s.host->Start(0);
    if (!started) Game::Log::Error("[APIManager] the function host could not start on loopback");
    s.table = std::make_shared<Orl::OrlAzureHostVersion>();
    s.table->CurrentVersion = version;
    s.table->LoadRows(s.host->HostTable());
    APIManager::AzureHost = s.table;
    APIRequest::Version = std::string(Orl::ToString(version));
    return started;
}

void BackendServices::Stop() {
    auto& s = S();
    if (s.host) s.host->Stop();
    if (APIManager::SharedBackend() == s.backend && s.backend) APIManager::SetBackend(nullptr);
    if (APIManager::SharedBackend() == s.remote && s.remote) APIManager::SetBackend(nullptr);
    if (APIManager::AzureHost == s.table && s.table) APIManager::AzureHost.reset();
    s = Services{};
}

Server::Backend::EmbeddedBackend* BackendServices::Backend() {
    return S().backend.get();
}
std::string BackendServices::SharedServerUrl() {
    return S().remote ? S().remote->BaseUrl() : std::string();
}
Server::Backend::FunctionHost* BackendServices::Host() {
    return S().host.get();
}
std::shared_ptr<Orl::OrlAzureHostVersion> BackendServices::HostTable() {
    return S().table;
}

}  // namespace Server::Backend
