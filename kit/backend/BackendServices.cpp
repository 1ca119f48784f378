/*
 * Wires an embedded backend, a function host and its host table into APIManager, and takes them
 * out again. All three live in one static record that Start refills after a Stop, so parts of two
 * runs never mix. The accessors read that record and give null while it is empty.
 */
#include "kit/backend/BackendServices.h"

#include "kit/backend/APIManager.h"
#include "kit/core/Log.h"
#include "platform/backend/EmbeddedBackend.h"
#include "platform/backend/FunctionHost.h"

namespace Brisko::PlayFabAPI {

namespace {
struct Services {
    std::shared_ptr<Platform::Backend::EmbeddedBackend> backend;
    std::unique_ptr<Platform::Backend::FunctionHost> host;
    std::shared_ptr<Orl::OrlAzureHostVersion> table;
};
Services& S() {
    static Services s;
    return s;
}
}  // namespace

bool BackendServices::Start(Orl::HostVersion version,
                            std::shared_ptr<Platform::Backend::BackendServer> server) {
    Stop();
    auto& s = S();
    // The backend and the function host are given the same server, whether passed in or opened
    // here.
    if (!server) server = Platform::Backend::EmbeddedBackend::OpenDefaultServer();
    s.backend = std::make_shared<Platform::Backend::EmbeddedBackend>(server);
    APIManager::SetBackend(s.backend);
    s.host = std::make_unique<Platform::Backend::FunctionHost>(server);
    // A failed start is logged and returned as false, yet the backend, the table and the version
    // prefix are still set below.
    const bool started = s.host->Start(0);
    if (!started) Game::Log::Error("[APIManager] the function host could not start on loopback");
    s.table = std::make_shared<Orl::OrlAzureHostVersion>();
    s.table->CurrentVersion = version;
    s.table->LoadRows(s.host->HostTable());
    APIManager::AzureHost = s.table;
    // Request names take this prefix when they are built, and GetUrl compares it with the table's
    // host names.
    APIRequest::Version = std::string(Orl::ToString(version));
    return started;
}

void BackendServices::Stop() {
    auto& s = S();
    if (s.host) s.host->Stop();
    // Clears the shared backend only if it is still the one set by Start; one that another caller
    // has set since stays in place. The table below follows the same rule.
    if (APIManager::SharedBackend() == s.backend && s.backend) APIManager::SetBackend(nullptr);
    if (APIManager::AzureHost == s.table && s.table) APIManager::AzureHost.reset();
    s = Services{};
}

Platform::Backend::EmbeddedBackend* BackendServices::Backend() {
    return S().backend.get();
}
Platform::Backend::FunctionHost* BackendServices::Host() {
    return S().host.get();
}
std::shared_ptr<Orl::OrlAzureHostVersion> BackendServices::HostTable() {
    return S().table;
}

}  // namespace Brisko::PlayFabAPI
