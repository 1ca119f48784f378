/*
 * Maps an HTTP POST with a JSON body to one call on the BackendServer and writes the call's
 * Outcome back as JSON. Handle tests method, size and shape of the request, takes the session
 * ticket from a header, then picks the call by the end of the path and reads its arguments through
 * small typed readers that throw BadField. Success leaves as a "Result" object with status 200,
 * failure as an "Error" object with the error's own status. CallNames and the comparisons in
 * Handle have to list the same calls, because AddRoutes registers routes from the first and only
 * the second answers them.
 */
#include "server/backend/BackendHttpApi.h"

#include <chrono>
#include <stdexcept>

#include "platform/backend/BackendWire.h"
#include "platform/engine/Log.h"
#include "platform/text/BoundedJson.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

using json = nlohmann::json;

namespace {

// A field of the wrong type: the request is refused as a whole rather than read half.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent key and a JSON null are treated alike. With required set to false both give "", so a
// caller that must tell missing from empty needs OptText instead; an empty string passes even
// where the field is required.
std::string Text(const json& body, const char* key, bool required = true) {
    if (!body.contains(key) || body[key].is_null()) {
        if (required) throw BadField(std::string(key) + " is required");
        return {};
    }
    // Without this test the JSON library would throw an exception of its own type, which the catch
    // in Handle does not take.
    if (!body[key].is_string()) throw BadField(std::string(key) + " must be a string");
    return body[key].get<std::string>();
}

// Keeps the difference that Text loses: {"DisplayName": ""} gives an empty string, while {} and a
// null give nullopt.
std::optional<std::string> OptText(const json& body, const char* key) {
    if (!body.contains(key) || body[key].is_null()) return std::nullopt;
    return Text(body, key);
}

// Absent means false, so CreateAccount and ForceLink take effect only when the client asks for
// them.
bool Flag(const json& body, const char* key) {
    if (!body.contains(key) || body[key].is_null()) return false;
    if (!body[key].is_boolean()) throw BadField(std::string(key) + " must be true or false");
    return body[key].get<bool>();
}

std::optional<int> OptInt(const json& body, const char* key) {
    if (!body.contains(key) || body[key].is_null()) return std::nullopt;
    const auto& v = body[key];
    // The range is tested at 64 bits before the value is narrowed: 2147483648 is refused instead
    // of turning negative. A number written as 3.0 is refused too, because the parser holds it as
    // floating point.
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
        throw BadField(std::string(key) + " must be a whole number");
    return v.get<int>();
}

int Int(const json& body, const char* key) {
    auto v = OptInt(body, key);
    if (!v) throw BadField(std::string(key) + " is required");
    return *v;
}

// Absent or null gives an empty list. The server's readers take that as no filter and return
// everything, while for KeysToRemove it means that nothing is removed. One element of another type
// refuses the whole list.
std::vector<std::string> Texts(const json& body, const char* key) {
    std::vector<std::string> out;
    if (!body.contains(key) || body[key].is_null()) return out;
    if (!body[key].is_array()) throw BadField(std::string(key) + " must be a list of strings");
    for (const auto& e : body[key]) {
        if (!e.is_string()) throw BadField(std::string(key) + " must be a list of strings");
        out.push_back(e.get<std::string>());
    }
    return out;
}

// Without the field, a default-built request goes to the server.
CombinedInfoRequest Info(const json& body) {
    CombinedInfoRequest info;
    if (body.contains("InfoRequestParameters")) from_json(body["InfoRequestParameters"], info);
    return info;
}

IdentityProvider Provider(const json& body) {
    auto p = Wire::ProviderFromText(Text(body, "Provider"));
    if (!p) throw BadField("Provider must be Google, Apple or Facebook");
    return *p;
}

ServiceResponse Answer(int status, const json& body) {
    return ServiceResponse{status, "application/json", body.dump()};
}

// For errors the server returned: the HTTP status is derived from the error record, so the two
// cannot disagree.
ServiceResponse Refuse(const BackendError& e) {
    return Answer(Wire::StatusFor(e), json{{"Error", e}});
}

// For refusals decided in this layer, where no server error exists to derive the status from.
ServiceResponse Refuse(int status, BackendErrorCode code, const std::string& message) {
    return Answer(status, json{{"Error", BackendError::Make(code, message)}});
}

template <class T>
ServiceResponse Reply(const Outcome<T>& outcome) {
    if (!outcome.Ok()) return Refuse(outcome.Error);
    return Answer(200, json{{"Result", *outcome.Value}});
}

// Overload resolution prefers this plain function to the template when the value is Empty. It
// writes an empty object, so a client finds "Result" in such a success as well.
ServiceResponse Reply(const Outcome<Empty>& outcome) {
    if (!outcome.Ok()) return Refuse(outcome.Error);
    return Answer(200, json{{"Result", json::object()}});
}

}  // namespace

BackendHttpApi::BackendHttpApi(std::shared_ptr<BackendServer> server) : _server(std::move(server)) {}

// A new call needs its name here and a branch in Handle. With the name alone its route answers
// 404; with the branch alone AddRoutes gives it no route.
const std::vector<std::string>& BackendHttpApi::CallNames() {
    static const std::vector<std::string> names = {"LoginWithCustomId",
                                                   "LoginWithEmailAddress",
                                                   "RegisterWithEmailAddress",
                                                   "LoginWithIdentityToken",
                                                   "LinkCustomId",
                                                   "UnlinkCustomId",
                                                   "LinkIdentityToken",
                                                   "UnlinkIdentity",
                                                   "AddUsernamePassword",
                                                   "AddOrUpdateContactEmail",
                                                   "RemoveContactEmail",
                                                   "SendAccountRecoveryEmail",
                                                   "FollowMailLink",
                                                   "GetAccountInfo",
                                                   "GetPlayerProfile",
                                                   "UpdateUserTitleDisplayName",
                                                   "GetTitleData",
                                                   "GetUserData",
                                                   "GetUserReadOnlyData",
                                                   "UpdateUserData",
                                                   "UpdatePlayerStatistics",
                                                   "GetPlayerStatistics",
                                                   "GetLeaderboard",
                                                   "GetLeaderboardAroundPlayer",
                                                   "GetTime",
                                                   "ExecuteFunction"};
    return names;
}

// The handlers hold a bare this, so the object has to outlive the last request the host hands to
// them.
void BackendHttpApi::AddRoutes(LocalServiceHost& host) {
    for (const auto& name : CallNames())
        host.Handle("*", Wire::kPathPrefix + name, [this](const ServiceRequest& r) { return Handle(r); });
}

ServiceResponse BackendHttpApi::Handle(const ServiceRequest& request) {
    const std::string prefix = Wire::kPathPrefix;
    // "/backend/GetTime" gives "GetTime". A path without the prefix gives an empty name, which no
    // branch matches, so it ends in the 404 at the bottom.
    const std::string call = request.path.rfind(prefix, 0) == 0 ? request.path.substr(prefix.size()) : "";
    // Logs the refusal and hands the answer back unchanged, so that the returns below can wrap it
    // in place.
    auto refused = [&](ServiceResponse r) {
        Debug::LogWarning("[BackendHttpApi] " + call + " refused: " + std::to_string(r.status));
        return r;
    };
    if (request.method != "POST") return refused(Refuse(405, BackendErrorCode::InvalidParams, "Use POST"));
    // Tested before parsing, so that an oversized body costs no parse. Exactly 1048576 bytes still
    // pass.
    if (request.body.size() > kMaxBodyBytes)
        return refused(Refuse(413, BackendErrorCode::InvalidParams, "Request too large"));
    // An empty body stands for {}, which lets calls without arguments, such as GetTime, be sent
    // without one.
    const auto body = request.body.empty() ? json::object() : BoundedJson::Parse(request.body);
    // The parser reports bad text through a discarded value. Valid JSON of another shape, such as
    // [1], is refused here too, since the branches below look fields up by key.
    if (body.is_discarded() || !body.is_object())
        return refused(Refuse(400, BackendErrorCode::InvalidParams, "Body is not a JSON object"));
    // A missing header becomes an empty ticket, which the session check answers with
    // NotAuthenticated. The calls that open a session do not look at it.
    const auto header = request.headers.find(Wire::kTicketHeaderLower);
    const std::string ticket = header == request.headers.end() ? std::string() : header->second;

    ServiceResponse answer;
    try {
        auto& s = *_server;
        // In each branch the readers finish before the server is called, so a mistyped field
        // changes nothing in the store. When two fields are bad, either may be named, because C++
        // leaves the order of argument evaluation open.
        if (call == "LoginWithCustomId") {
            answer =
                Reply(s.LoginWithCustomId(Text(body, "CustomId"), Flag(body, "CreateAccount"), Info(body)));
        } else if (call == "LoginWithEmailAddress") {
            answer = Reply(s.LoginWithEmailAddress(Text(body, "Email"), Text(body, "Password"), Info(body)));
        } else if (call == "RegisterWithEmailAddress") {
            answer = Reply(s.RegisterWithEmailAddress(Text(body, "Email"), Text(body, "Password"),
                                                      OptText(body, "DisplayName"), Info(body)));
        } else if (call == "LoginWithIdentityToken") {
            answer = Reply(s.LoginWithIdentityToken(Provider(body), Text(body, "Token"),
                                                    Flag(body, "CreateAccount"), Info(body)));
        } else if (call == "LinkCustomId") {
            answer = Reply(s.LinkCustomId(ticket, Text(body, "CustomId"), Flag(body, "ForceLink")));
        } else if (call == "UnlinkCustomId") {
            answer = Reply(s.UnlinkCustomId(ticket, Text(body, "CustomId")));
        } else if (call == "LinkIdentityToken") {
            answer = Reply(
                s.LinkIdentityToken(ticket, Provider(body), Text(body, "Token"), Flag(body, "ForceLink")));
        } else if (call == "UnlinkIdentity") {
            answer = Reply(s.UnlinkIdentity(ticket, Provider(body)));
        } else if (call == "AddUsernamePassword") {
            // Username may be absent here; it then arrives as "", which the server itself refuses
            // with InvalidParams.
            answer = Reply(s.AddUsernamePassword(ticket, Text(body, "Username", false), Text(body, "Email"),
                                                 Text(body, "Password")));
        } else if (call == "AddOrUpdateContactEmail") {
            answer = Reply(s.AddOrUpdateContactEmail(ticket, Text(body, "Email")));
        } else if (call == "RemoveContactEmail") {
            answer = Reply(s.RemoveContactEmail(ticket));
        } else if (call == "SendAccountRecoveryEmail") {
            answer =
                Reply(s.SendAccountRecoveryEmail(Text(body, "Email"), Text(body, "EmailTemplateId", false)));
        } else if (call == "FollowMailLink") {
            // The link is the proof: the mail's reader needs no session.
            const auto kind = s.FollowMailLink(Text(body, "Link"), OptText(body, "NewPassword"));
            // Built by hand because the client gets the kind inside an object, {"Kind": "confirm"}
            // or {"Kind": "reset"}, where Reply would put the bare string under "Result".
            answer = kind.Ok() ? Answer(200, json{{"Result", {{"Kind", *kind.Value}}}}) : Refuse(kind.Error);
        } else if (call == "GetAccountInfo") {
            answer = Reply(s.GetAccountInfo(ticket));
        } else if (call == "GetPlayerProfile") {
            PlayerProfileViewConstraints c;
            // A constraint that is not sent keeps its default, while one sent as null becomes
            // false through Flag. ProfileConstraints itself may be left out but not be null.
            if (body.contains("ProfileConstraints")) {
                const auto& pc = body["ProfileConstraints"];
                if (!pc.is_object()) throw BadField("ProfileConstraints must be an object");
                if (pc.contains("ShowDisplayName")) c.ShowDisplayName = Flag(pc, "ShowDisplayName");
                if (pc.contains("ShowTags")) c.ShowTags = Flag(pc, "ShowTags");
            }
            // PlayerId has to be present but may be "", which the server takes as the caller's own
            // id.
            answer = Reply(s.GetPlayerProfile(ticket, Text(body, "PlayerId"), c));
        } else if (call == "UpdateUserTitleDisplayName") {
            answer = Reply(s.UpdateUserTitleDisplayName(ticket, Text(body, "DisplayName")));
        } else if (call == "GetTitleData") {
            answer = Reply(s.GetTitleData(ticket, Texts(body, "Keys")));
        } else if (call == "GetUserData" || call == "GetUserReadOnlyData") {
            // The scope follows from the call's name and not from the body, so a client cannot ask
            // for the internal scope.
            const auto scope = call == "GetUserData" ? DataScope::User : DataScope::ReadOnly;
            answer = Reply(s.GetUserData(ticket, scope, Texts(body, "Keys")));
        } else if (call == "UpdateUserData") {
            std::map<std::string, std::string> data;
            // Data may be absent or null, so a request can carry KeysToRemove alone.
            if (body.contains("Data") && !body["Data"].is_null()) {
                if (!body["Data"].is_object()) throw BadField("Data must be an object of strings");
                for (auto it = body["Data"].begin(); it != body["Data"].end(); ++it) {
                    if (!it->is_string()) throw BadField("Data must be an object of strings");
                    data[it.key()] = it->get<std::string>();
                }
            }
            answer = Reply(s.UpdateUserData(ticket, data, Texts(body, "KeysToRemove")));
        } else if (call == "UpdatePlayerStatistics") {
            std::vector<StatisticUpdate> updates;
            // Unlike Data, the list is required; an empty one passes and writes nothing.
            if (!body.contains("Statistics") || !body["Statistics"].is_array())
                throw BadField("Statistics must be a list");
            for (const auto& u : body["Statistics"]) {
                if (!u.is_object()) throw BadField("Statistics must be a list of objects");
                updates.push_back(StatisticUpdate{Text(u, "StatisticName"), Int(u, "Value")});
            }
            answer = Reply(s.UpdatePlayerStatistics(ticket, updates));
        } else if (call == "GetPlayerStatistics") {
            answer = Reply(s.GetPlayerStatistics(ticket, Texts(body, "StatisticNames")));
        } else if (call == "GetLeaderboard") {
            // MaxResultsCount stays unset when absent, so that the server picks its own page size.
            answer = Reply(s.GetLeaderboard(ticket, Text(body, "StatisticName"),
                                            OptInt(body, "StartPosition").value_or(0),
                                            OptInt(body, "MaxResultsCount")));
        } else if (call == "GetLeaderboardAroundPlayer") {
            answer = Reply(s.GetLeaderboardAroundPlayer(ticket, Text(body, "StatisticName"),
                                                        Int(body, "MaxResultsCount")));
        } else if (call == "GetTime") {
            answer = Reply(s.GetTime(ticket));
        } else if (call == "ExecuteFunction") {
            const auto name = Text(body, "FunctionName");
            // An absent parameter is passed as null, which ExecuteFunction replaces by an empty
            // object.
            const json argument = body.contains("FunctionParameter") ? body["FunctionParameter"] : json();
            // The steady clock is not moved by changes of the system time. The span covers waiting
            // for locks and repeated attempts as well as the function itself.
            const auto started = std::chrono::steady_clock::now();
            auto outcome = s.ExecuteFunction(ticket, name, argument, FunctionRoad::Cloud);
            if (!outcome.Ok()) {
                answer = Refuse(outcome.Error);
            } else {
                // A function that refused with a FunctionError also arrives here: its message sits
                // in an "Error" field inside the result, under status 200.
                FunctionResult r;
                r.FunctionName = name;
                r.Result = std::move(*outcome.Value);
                r.ExecutionTimeMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now() - started)
                                                  .count();
                answer = Answer(200, json{{"Result", r}});
            }
        } else {
            answer = Refuse(404, BackendErrorCode::InvalidParams, "Unknown call");
        }
    } catch (const BadField& e) {
        // The message names the field and the rule it broke, not the value that was sent.
        answer = Refuse(400, BackendErrorCode::InvalidParams, e.what());
    }
    if (answer.status != 200) return refused(std::move(answer));
    return answer;
}

}  // namespace Server::Backend
