/*
 * Serves the game's functions as HTTP POST routes and turns each outcome from the backend server
 * into a JSON answer with a matching status. The constructor registers the routes on the object's
 * own host, Start opens that host, and AddRoutes can put the same routes on another one. Every
 * route ends in Handle, which checks the request, applies an injected fault and passes the call to
 * the shared BackendServer. The host table is built from the same name and version lists as the
 * routes, so the two stay in step.
 */
#include "server/backend/FunctionHost.h"

#include <chrono>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/text/BoundedJson.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

using json = nlohmann::json;

namespace {

ServiceResponse JsonAnswer(int status, const json& body) {
    return ServiceResponse{status, "application/json", body.dump()};
}

ServiceResponse ErrorAnswer(int status, const std::string& message) {
    return JsonAnswer(status, json{{"Error", message}, {"ApiLog", json::object()}, {"Modifiers", nullptr}});
}

// Codes without a case become 500, so a new backend error that is the caller's doing needs its own
// case here to be reported as a 4xx.
int StatusFor(const BackendError& e) {
    switch (static_cast<BackendErrorCode>(e.Code)) {
        case BackendErrorCode::NotAuthenticated:
            return 401;
        case BackendErrorCode::NotAuthorized:
            return 403;
        case BackendErrorCode::FunctionNotFound:
            return 404;
        case BackendErrorCode::InvalidParams:
            return 400;
        default:
            return 500;
    }
}

}  // namespace

// Drives both the routes and the host table: a function missing from this list gets neither, even
// if the server can run it.
const std::vector<std::string>& FunctionHost::FunctionNames() {
    static const std::vector<std::string> names = {
        "SyncModelAzure",  "MailGet",          "MailClaimReward",
        "MailDelete",      "QUORPurchase",     "Mail_ToolSendMailToPlayer",
        "ShopCatalog",     "ShopCreateOrder",  "ShopGrantPurchase",
        "ShopFinishOrder", "ShopTokenPurchase"};
    return names;
}

const std::vector<std::string>& FunctionHost::HostVersions() {
    static const std::vector<std::string> versions = {"DEV", "PROD1", "PROD2"};
    return versions;
}

FunctionHost::FunctionHost(std::shared_ptr<BackendServer> server) : _server(std::move(server)) {
    AddRoutes(_host);
}

// Each name gets one bare route and one per version, so 11 names and 3 versions make 44 routes,
// such as "/api/MailGet" and "/api/DEV_MailGet".
void FunctionHost::AddRoutes(LocalServiceHost& host) {
    for (const auto& name : FunctionNames()) {
        // The handler keeps a bare pointer to this object, so a host passed in from outside must
        // stop serving before this FunctionHost is destroyed; the destructor stops only its own
        // host.
        auto handler = [this](const ServiceRequest& r) { return Handle(r); };
        host.Handle("*", "/api/" + name, handler);
        for (const auto& version : HostVersions()) host.Handle("*", "/api/" + version + "_" + name, handler);
    }
}

// Stopping comes before the members go: _faults is declared after _host and so is destroyed first,
// while Handle still needs it.
FunctionHost::~FunctionHost() {
    Stop();
}

bool FunctionHost::Start(int port) {
    return _host.Start(port);
}
void FunctionHost::Stop() {
    _host.Stop();
}
bool FunctionHost::IsRunning() const {
    return _host.IsRunning();
}
std::string FunctionHost::BaseUrl() const {
    return _host.BaseUrl();
}

json FunctionHost::BuildHostTable(const std::string& baseUrl) {
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    json hosts = json::array();
    for (const auto& version : HostVersions()) {
        json rows = json::array();
        for (const auto& name : FunctionNames())
            rows.push_back(json{{"Name", name}, {"Url", base + "/api/" + version + "_" + name}});
        hosts.push_back(json{{"Host", version}, {"LstUrls", rows}});
    }
    return hosts;
}

json FunctionHost::HostTable() const {
    const auto& remote = _server->Settings().FunctionHostBaseUrl;
    return BuildHostTable(remote.empty() ? BaseUrl() : remote);
}

ServiceResponse FunctionHost::Handle(const ServiceRequest& request) {
    const std::string pathName = request.path.rfind("/api/", 0) == 0 ? request.path.substr(5) : request.path;
    const std::string plain = BackendServer::PlainFunctionName(pathName);
    if (request.method != "POST") return ErrorAnswer(405, "Use POST");

    // Faults are looked up by the plain name, so one rule covers a function under all its
    // versions. The latency is slept on the calling thread and applies to every kind of fault.
    auto fault = _faults.Take({"FunctionHost", plain});
    if (fault) {
        if (fault->LatencyMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->LatencyMs));
        if (fault->Kind == FaultKind::NoAnswer) return ServiceResponse{504, "text/plain", ""};
        if (fault->Kind == FaultKind::Error) return ErrorAnswer(fault->HttpStatus, fault->Error.Message);
    }

    if (request.body.size() > kMaxBodyBytes) return ErrorAnswer(413, "Request too large");
    auto body = Platform::BoundedJson::Parse(request.body);
    if (body.is_discarded() || !body.is_object()) return ErrorAnswer(400, "Body is not a JSON object");
    if (body.contains("APIName") && body["APIName"].is_string() &&
        BackendServer::PlainFunctionName(body["APIName"].get<std::string>()) != plain)
        return ErrorAnswer(400, "APIName does not match the address");
    // A missing or non-text ticket is not a 400 here; it goes on as empty text and the server's
    // own session check decides.
    const std::string ticket = body.contains("SessionTicket") && body["SessionTicket"].is_string()
                                   ? body["SessionTicket"].get<std::string>()
                                   : std::string();

    auto outcome = _server->ExecuteFunction(ticket, plain, body, FunctionRoad::Host);
    if (!outcome.Ok()) {
        const int status = StatusFor(outcome.Error);
        Debug::LogWarning("[FunctionHost] " + plain + " refused: " + std::to_string(status));
        return ErrorAnswer(status, outcome.Error.Message);
    }
    // A Malformed fault cuts the answer only after the function has run, so its effects stand: a
    // 100-byte body goes out as its first 50 bytes, still with status 200.
    auto answer = JsonAnswer(200, *outcome.Value);
    if (fault && fault->Kind == FaultKind::Malformed)
        answer.body = answer.body.substr(0, answer.body.size() / 2);
    return answer;
}

}  // namespace Server::Backend
