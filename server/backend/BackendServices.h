#pragma once
// The app's default backend: the embedded backend of the data directory and the function host on
// a loopback port, with the host table pointing there (or at the remote host the backend
// settings name). Start wires APIManager to both and sets the host version.
#include <memory>

#include "kit/backend/AzureHostVersion.h"
#include "kit/backend/HostVersion.h"

namespace Server::Backend {

class BackendServer;
class EmbeddedBackend;
class FunctionHost;

class BackendServices {
public:
    // Opens the default server unless one is given. False (logged) when the host cannot start;
    // the cloud-function road works even then.
    static bool Start(Orl::HostVersion version = Orl::HostVersion::DEV,
                      std::shared_ptr<BackendServer> server = nullptr);
    static void Stop();

    static EmbeddedBackend* Backend();
    static FunctionHost* Host();
    static std::shared_ptr<Orl::OrlAzureHostVersion> HostTable();
};

}  // namespace Server::Backend
