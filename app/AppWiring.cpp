#include "app/AppWiring.h"

#include "platform/backend/EmbeddedBackend.h"
#include "server/GameFunctions.h"

namespace App {

void WireGameAndServer() {
    Platform::Backend::EmbeddedBackend::SetDefaultServerSetup(
        [](Platform::Backend::BackendServer& server) { Server::GameFunctions::Register(server); });
    // Components register themselves with REGISTER_COMPONENT in their own .cpp (the libraries
    // are linked whole), so nothing else needs to run here yet.
}

}  // namespace App
