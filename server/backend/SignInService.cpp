#include "server/backend/SignInService.h"

#include "platform/engine/Log.h"
#include "platform/text/BoundedJson.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

using json = nlohmann::json;

namespace {

constexpr size_t kMaxBodyBytes = 64 * 1024;

ServiceResponse Answer(int status, const json& body) {
    return ServiceResponse{status, "application/json", body.dump()};
}

std::string Text(const json& body, const char* key) {
    return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

}  // namespace

SignInService::SignInService(std::shared_ptr<BackendServer> server) : _server(std::move(server)) {
    AddRoutes(_host);
}

void SignInService::AddRoutes(LocalServiceHost& host) {
    auto handler = [this](const ServiceRequest& r) { return Handle(r); };
    host.Handle("POST", kLoginPath, handler);
    host.Handle("POST", kLinkPath, handler);
}

SignInService::~SignInService() {
    Stop();
}

bool SignInService::Start(int port) {
    return _host.Start(port);
}
void SignInService::Stop() {
    _host.Stop();
}
std::string SignInService::BaseUrl() const {
    return _host.BaseUrl();
}

ServiceResponse SignInService::Handle(const ServiceRequest& request) {
    const bool login = request.path == kLoginPath;
    if (!login && request.path != kLinkPath) return Answer(404, json{{"Error", "Unknown path"}});
    if (request.method != "POST") return Answer(405, json{{"Error", "Use POST"}});
    if (request.body.size() > kMaxBodyBytes) return Answer(413, json{{"Error", "Request too large"}});
    const auto body = Platform::BoundedJson::Parse(request.body);
    if (body.is_discarded() || !body.is_object())
        return Answer(400, json{{"Error", "Body is not a JSON object"}});

    auto refuse = [&](const BackendError& e) {
        json answer{{"Error", e}};
        if (login) answer["Result"] = nullptr;
        Debug::LogWarning(std::string("[SignInService] ") + (login ? "login" : "link") +
                          " refused: " + std::to_string(e.Code) + " " + e.ErrorName);
        return Answer(200, answer);
    };
    if (Text(body, "TitleId") != _server->Settings().TitleId)
        return refuse(BackendError::Make(BackendErrorCode::InvalidParams, "Unknown title"));
    const std::string idToken = Text(body, "IdToken");
    if (idToken.empty()) return refuse(BackendError::Make(BackendErrorCode::InvalidParams, "No ID token"));

    if (login) {
        const bool create = body.contains("CreateAccount") && body["CreateAccount"].is_boolean() &&
                            body["CreateAccount"].get<bool>();
        CombinedInfoRequest info;
        if (body.contains("InfoRequestParameters")) from_json(body["InfoRequestParameters"], info);
        auto outcome = _server->LoginWithIdentityToken(IdentityProvider::Google, idToken, create, info);
        if (!outcome.Ok()) return refuse(outcome.Error);
        return Answer(200, json{{"Error", nullptr}, {"Result", *outcome.Value}});
    }
    // The link goes to the account of the live session that comes with it, and to no other.
    const std::string ticket = Text(body, "SessionTicket");
    auto outcome = _server->LinkIdentityToken(ticket, IdentityProvider::Google, idToken, false);
    if (!outcome.Ok()) return refuse(outcome.Error);
    return Answer(200, json{{"Error", nullptr}});
}

}  // namespace Server::Backend
