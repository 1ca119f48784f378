#pragma once
// The app's default backend: the embedded backend of the data directory and the function host on
// a loopback port, with the host table pointing there (or at the remote host the backend
// settings name). When the backend settings name a shared server instead, the backend client
// is a RemoteBackend of that server and the host table points at its web functions; nothing
// runs locally. Start wires APIManager to either and sets the host version.
#include <memory>
#include <string>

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

    // The embedded backend; null when the game talks to a shared server.
    static EmbeddedBackend* Backend();
    // The shared server's base address in use; empty with the embedded backend.
    static std::string SharedServerUrl();
    static FunctionHost* Host();
    static std::shared_ptr<Orl::OrlAzureHostVersion> HostTable();
};

}  // namespace Server::Backend
