// Request bodies for every web function of the function host, signed in or not.
#include <filesystem>

#include "platform/engine/Paths.h"
#include "server/GameFunctions.h"
#include "server/backend/BackendServer.h"
#include "server/backend/FunctionHost.h"
#include "tests/fuzz/FuzzTarget.h"

MOORVALE_FUZZ_TARGET(FunctionHost) {
    FuzzSupport::QuietOnce();
    using namespace Platform::Backend;
    using namespace Server::Backend;
    static const auto server = [] {
        Platform::Backend::BackendSettings settings;
        auto s = std::make_shared<BackendServer>(settings, ":memory:", Platform::Paths::ContentDir());
        Server::GameFunctions::Register(*s);
        return s;
    }();
    static FunctionHost host(server);
    static const std::string ticket = [] {
        auto login = server->LoginWithCustomId("fuzz-player", true, {});
        return login.Ok() ? login.Value->SessionTicket : std::string();
    }();
    if (size == 0) return 0;
    const auto& names = FunctionHost::FunctionNames();
    const std::string& name = names[data[0] % names.size()];
    std::string body(FuzzSupport::Text(data + 1, size - 1));
    // Half the inputs carry a live ticket, so that the functions themselves see them.
    if ((data[0] & 0x80) && body.size() > 1 && body.front() == '{')
        body.insert(1, "\"SessionTicket\":\"" + ticket + "\",");
    Platform::ServiceRequest request;
    request.method = "POST";
    request.path = "/api/" + name;
    request.body = std::move(body);
    (void)host.Handle(request);
    return 0;
}
