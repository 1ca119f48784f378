/*
 * Turns the calls of the hosted backend into JSON POST requests and hands the answers back through
 * callbacks. A request method builds its body and names its endpoint, then goes through Login,
 * CallEmpty or straight to Call, which adds the held ticket, posts the body and picks the callback
 * to run. ExchangeError decides whether an answer is a failure, and after that a reader turns its
 * "Result" into a typed value. The player id and ticket sit behind a mutex in a shared block,
 * filled by a successful login or AdoptSession and emptied by ForgetSession. Requests carry a
 * ticket once one of those two has stored it.
 */
#include "platform/backend/RemoteBackend.h"

#include "platform/backend/BackendWire.h"
#include "platform/backend/LoginResultJson.h"
#include "platform/text/BoundedJson.h"

namespace Platform::Backend {

using json = nlohmann::json;

namespace {

// Gives the request options as a JSON value that can be nested in a larger body; the four login
// bodies place it under "InfoRequestParameters".
json InfoJson(const CombinedInfoRequest& info) {
    json j;
    to_json(j, info);
    return j;
}

// The error a failed exchange ends in; none when the answer carries a result to read.
std::optional<BackendError> ExchangeError(const HttpResponse& r, const json& body) {
    // The transport's verdict is read before the body, since an exchange without an answer has no
    // body to judge. Timeout is tested ahead of the next check, which would report a timed-out
    // exchange with status 0 as unavailable.
    if (r.error == HttpErrorKind::Timeout)
        return BackendError::Make(BackendErrorCode::Timeout, "The backend did not answer in time");
    // Status 0 counts as no answer even when no error kind is set, since HTTP has no such status.
    if (r.error == HttpErrorKind::Connection || r.status == 0)
        return BackendError::Make(BackendErrorCode::ServiceUnavailable, "The backend cannot be reached");
    // The server's own error record outranks the HTTP status, so a 503 carrying a record with a
    // non-zero Code is reported under that Code. The key is checked before it is indexed because a
    // const json must not be indexed with a missing key.
    if (body.is_object() && body.contains("Error") && body["Error"].is_object()) {
        auto e = BackendErrorFromJson(body["Error"]);
        // A record with Code 0 does not count as an error. The status tests below decide instead,
        // so a 200 with such a record and a "Result" still succeeds.
        if (e.Code != 0) return e;
    }
    // A proxy in front of the server answering for it (502, 503, 504) is a network fault too.
    if (r.status >= 500)
        return BackendError::Make(BackendErrorCode::ServiceUnavailable,
                                  "The backend answered HTTP " + std::to_string(r.status));
    // A readable answer needs status 200, an object and a "Result" key together. A 404 with an
    // empty body ends here as InternalError, while a 503 with an empty body has already left as
    // ServiceUnavailable. The key alone is tested, so "Result": null passes and is left to the
    // reader.
    if (r.status != 200 || !body.is_object() || !body.contains("Result"))
        return BackendError::Make(BackendErrorCode::InternalError, "The answer could not be read");
    // Call relies on this outcome to index "Result" without a check of its own.
    return std::nullopt;
}

}  // namespace

// The strings are taken over, but the HTTP client is kept by reference and must outlive this
// object. The loop removes every trailing slash, so a base ending in two loses both, and an empty
// base stays empty.
RemoteBackend::RemoteBackend(std::string baseUrl, std::string titleId, HttpClient& http,
                             double timeoutSeconds)
    : _baseUrl(std::move(baseUrl)),
      _titleId(std::move(titleId)),
      _http(http),
      _timeoutSeconds(timeoutSeconds) {
    while (!_baseUrl.empty() && _baseUrl.back() == '/') _baseUrl.pop_back();
}

// Needs no lock: the title id is set at construction and not changed afterwards.
std::string RemoteBackend::TitleId() const {
    return _titleId;
}

// Tells whether a ticket is held here, without asking the server whether it still accepts it.
bool RemoteBackend::IsClientLoggedIn() const {
    std::lock_guard lock(_session->mutex);
    return !_session->ticket.empty();
}

// Returns a copy made under the lock, so a session change on another thread cannot alter the
// string the caller holds.
std::string RemoteBackend::SessionTicket() const {
    std::lock_guard lock(_session->mutex);
    return _session->ticket;
}

// Locks separately from SessionTicket, so an id and a ticket read in two calls can belong to
// different sessions if a login lands in between.
std::string RemoteBackend::CurrentPlayerId() const {
    std::lock_guard lock(_session->mutex);
    return _session->playerId;
}

// Both values change under one lock, so no reader sees one half being written. Nothing is checked
// or sent; an empty ticket means signed out, whatever the player id says.
void RemoteBackend::AdoptSession(const std::string& playerId, const std::string& sessionTicket) {
    std::lock_guard lock(_session->mutex);
    _session->playerId = playerId;
    _session->ticket = sessionTicket;
}

// Signs out on this side alone: both strings become empty, and no request tells the server.
void RemoteBackend::ForgetSession() {
    AdoptSession({}, {});
}

// The one path to the network. T must be named by the caller, because a lambda or function passed
// as the reader does not let the compiler deduce it through std::function. The handler given to
// the HTTP client holds the reader and both callbacks but not this object, so an answer may still
// be handled after the backend is gone.
template <class T>
void RemoteBackend::Call(const char* name, json body, Reader<T> read, ResultCallback<T> onSuccess,
                         ErrorCallback onError) {
    std::vector<std::pair<std::string, std::string>> headers;
    // The ticket is copied when the request is made; a session change while it is under way does
    // not affect the request. The lock is free again before the client is called.
    const auto ticket = SessionTicket();
    // Signed out, the header is left out altogether rather than sent empty. A login made while a
    // ticket is held carries that ticket too.
    if (!ticket.empty()) headers.emplace_back(Wire::kTicketHeader, ticket);
    _http.PostJson(
        _baseUrl + Wire::kPathPrefix + name, body.dump(), _timeoutSeconds,
        [read = std::move(read), onSuccess = std::move(onSuccess),
         onError = std::move(onError)](const HttpResponse& r) {
            // An empty body becomes JSON null without going through the parser. ExchangeError
            // copes with null: it finds no object in it and judges by the error kind and the
            // status.
            const json answer = r.body.empty() ? json() : BoundedJson::Parse(r.body);
            // Either callback may be empty, so each is tested before it is called. An error
            // without an onError ends silently here.
            if (auto e = ExchangeError(r, answer)) {
                if (onError) onError(*e);
                return;
            }
            // Declared outside the try so that onSuccess can run after it, and optional so that T
            // is not built before the reader has succeeded.
            std::optional<T> value;
            try {
                // The readers signal a Result of the wrong shape by throwing; a text where GetTime
                // expects a number ends up in the catch below.
                value = read(answer["Result"]);
            } catch (const std::exception&) {
                // A Result that cannot be read gets the same code and message as an answer without
                // one, so callers handle a single case.
                if (onError)
                    onError(
                        BackendError::Make(BackendErrorCode::InternalError, "The answer could not be read"));
                return;
            }
            // Called outside the try on purpose: an exception from the caller's own handler is not
            // mistaken for an unreadable answer, and onError cannot follow onSuccess for the same
            // answer.
            if (onSuccess) onSuccess(*value);
        },
        std::move(headers));
}

// Wraps the caller's onSuccess in a step that stores the new session first. A failed login does
// not reach that step, so a session held before it stays in place.
void RemoteBackend::Login(const char* name, json body, ResultCallback<LoginResult> onSuccess,
                          ErrorCallback onError) {
    // The client takes the session when the answer reaches it, as the embedded client does.
    auto session = _session;
    // Captures the shared session block instead of this, so the block is still there if the
    // backend is destroyed while the login is under way.
    auto adopt = [session, onSuccess = std::move(onSuccess)](const LoginResult& r) {
        {
            // The inner scope frees the mutex before onSuccess runs. std::mutex is not recursive,
            // so a handler that calls SessionTicket or starts a request would otherwise lock it
            // twice on one thread.
            std::lock_guard lock(session->mutex);
            session->playerId = r.PlayFabId;
            session->ticket = r.SessionTicket;
        }
        // Runs after the session is stored, so requests started from this handler already carry
        // the new ticket.
        if (onSuccess) onSuccess(r);
    };
    Call<LoginResult>(name, std::move(body), LoginResultFromJson, std::move(adopt), std::move(onError));
}

// For requests whose success has no value to report. The reader ignores what "Result" holds, but
// the key must still be there or ExchangeError turns the answer into an InternalError.
void RemoteBackend::CallEmpty(const char* name, json body, ResultCallback<Empty> onSuccess,
                              ErrorCallback onError) {
    Call<Empty>(
        name, std::move(body), [](const json&) { return Empty{}; }, std::move(onSuccess), std::move(onError));
}

void RemoteBackend::LoginWithCustomId(const std::string& customId, bool createAccount,
                                      const CombinedInfoRequest& info, ResultCallback<LoginResult> onSuccess,
                                      ErrorCallback onError) {
    // CreateAccount is passed on as a plain flag; whether an unknown id gets an account is settled
    // by the server's answer.
    Login("LoginWithCustomId",
          json{{"CustomId", customId},
               {"CreateAccount", createAccount},
               {"InfoRequestParameters", InfoJson(info)}},
          std::move(onSuccess), std::move(onError));
}

void RemoteBackend::LoginWithEmailAddress(const std::string& email, const std::string& password,
                                          const CombinedInfoRequest& info,
                                          ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
    Login("LoginWithEmailAddress",
          json{{"Email", email}, {"Password", password}, {"InfoRequestParameters", InfoJson(info)}},
          std::move(onSuccess), std::move(onError));
}

void RemoteBackend::RegisterWithEmailAddress(const std::string& email, const std::string& password,
                                             const std::optional<std::string>& displayName,
                                             const CombinedInfoRequest& info,
                                             ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
    json body{{"Email", email}, {"Password", password}, {"InfoRequestParameters", InfoJson(info)}};
    // An absent name is sent as an explicit null, not left out, and so stays distinct from an
    // empty name sent as "". Both arms are wrapped in json because the conditional needs one
    // common type.
    body["DisplayName"] = displayName ? json(*displayName) : json(nullptr);
    Login("RegisterWithEmailAddress", std::move(body), std::move(onSuccess), std::move(onError));
}

void RemoteBackend::LoginWithIdentityToken(IdentityProvider provider, const std::string& token,
                                           bool createAccount, const CombinedInfoRequest& info,
                                           ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
    // The provider travels as its wire text, so the numbering of the enum does not become part of
    // the protocol.
    Login("LoginWithIdentityToken",
          json{{"Provider", Wire::ProviderText(provider)},
               {"Token", token},
               {"CreateAccount", createAccount},
               {"InfoRequestParameters", InfoJson(info)}},
          std::move(onSuccess), std::move(onError));
}

void RemoteBackend::LinkCustomId(const std::string& customId, bool forceLink, ResultCallback<Empty> onSuccess,
                                 ErrorCallback onError) {
    CallEmpty("LinkCustomId", json{{"CustomId", customId}, {"ForceLink", forceLink}}, std::move(onSuccess),
              std::move(onError));
}

void RemoteBackend::UnlinkCustomId(const std::string& customId, ResultCallback<Empty> onSuccess,
                                   ErrorCallback onError) {
    CallEmpty("UnlinkCustomId", json{{"CustomId", customId}}, std::move(onSuccess), std::move(onError));
}

void RemoteBackend::LinkIdentityToken(IdentityProvider provider, const std::string& token, bool forceLink,
                                      ResultCallback<Empty> onSuccess, ErrorCallback onError) {
    CallEmpty("LinkIdentityToken",
              json{{"Provider", Wire::ProviderText(provider)}, {"Token", token}, {"ForceLink", forceLink}},
              std::move(onSuccess), std::move(onError));
}

void RemoteBackend::UnlinkIdentity(IdentityProvider provider, ResultCallback<Empty> onSuccess,
                                   ErrorCallback onError) {
    // Names the provider and no account or token. The ticket header is what ties this request to a
    // player, as with the other calls whose body names nobody.
    CallEmpty("UnlinkIdentity", json{{"Provider", Wire::ProviderText(provider)}}, std::move(onSuccess),
              std::move(onError));
}

void RemoteBackend::AddUsernamePassword(const std::string& username, const std::string& email,
                                        const std::string& password, ResultCallback<Empty> onSuccess,
                                        ErrorCallback onError) {
    CallEmpty("AddUsernamePassword", json{{"Username", username}, {"Email", email}, {"Password", password}},
              std::move(onSuccess), std::move(onError));
}

void RemoteBackend::AddOrUpdateContactEmail(const std::string& email, ResultCallback<Empty> onSuccess,
                                            ErrorCallback onError) {
    CallEmpty("AddOrUpdateContactEmail", json{{"Email", email}}, std::move(onSuccess), std::move(onError));
}

void RemoteBackend::RemoveContactEmail(ResultCallback<Empty> onSuccess, ErrorCallback onError) {
    // json::object() is written as {}, whereas a default json would be sent as null.
    CallEmpty("RemoveContactEmail", json::object(), std::move(onSuccess), std::move(onError));
}

void RemoteBackend::SendAccountRecoveryEmail(const std::string& email, const std::string& emailTemplateId,
                                             ResultCallback<Empty> onSuccess, ErrorCallback onError) {
    CallEmpty("SendAccountRecoveryEmail", json{{"Email", email}, {"EmailTemplateId", emailTemplateId}},
              std::move(onSuccess), std::move(onError));
}

void RemoteBackend::GetAccountInfo(ResultCallback<UserAccountInfo> onSuccess, ErrorCallback onError) {
    Call<UserAccountInfo>("GetAccountInfo", json::object(), UserAccountInfoFromJson, std::move(onSuccess),
                          std::move(onError));
}

void RemoteBackend::GetPlayerProfile(const std::string& playerId,
                                     const PlayerProfileViewConstraints& constraints,
                                     ResultCallback<PlayerProfile> onSuccess, ErrorCallback onError) {
    // The constraints form a nested object: with the name wanted and the tags not, it is
    // {"ShowDisplayName": true, "ShowTags": false}.
    Call<PlayerProfile>(
        "GetPlayerProfile",
        json{{"PlayerId", playerId},
             {"ProfileConstraints",
              {{"ShowDisplayName", constraints.ShowDisplayName}, {"ShowTags", constraints.ShowTags}}}},
        PlayerProfileFromJson, std::move(onSuccess), std::move(onError));
}

void RemoteBackend::UpdateUserTitleDisplayName(const std::string& displayName,
                                               ResultCallback<std::string> onSuccess, ErrorCallback onError) {
    // The Result is a bare string, such as "Ann", not an object. get throws on any other JSON
    // type, and Call reports that as InternalError.
    Call<std::string>(
        "UpdateUserTitleDisplayName", json{{"DisplayName", displayName}},
        [](const json& j) { return j.get<std::string>(); }, std::move(onSuccess), std::move(onError));
}

void RemoteBackend::GetTitleData(const std::vector<std::string>& keys,
                                 ResultCallback<std::map<std::string, std::string>> onSuccess,
                                 ErrorCallback onError) {
    // An empty key list is sent as [], not dropped, so its meaning is left to the server.
    Call<std::map<std::string, std::string>>("GetTitleData", json{{"Keys", keys}}, TextMapFromJson,
                                             std::move(onSuccess), std::move(onError));
}

void RemoteBackend::GetUserData(const std::vector<std::string>& keys, ResultCallback<UserDataMap> onSuccess,
                                ErrorCallback onError) {
    Call<UserDataMap>("GetUserData", json{{"Keys", keys}}, UserDataMapFromJson, std::move(onSuccess),
                      std::move(onError));
}

void RemoteBackend::GetUserReadOnlyData(const std::vector<std::string>& keys,
                                        ResultCallback<UserDataMap> onSuccess, ErrorCallback onError) {
    Call<UserDataMap>("GetUserReadOnlyData", json{{"Keys", keys}}, UserDataMapFromJson, std::move(onSuccess),
                      std::move(onError));
}

void RemoteBackend::UpdateUserData(const std::map<std::string, std::string>& data,
                                   const std::vector<std::string>& keysToRemove,
                                   ResultCallback<Empty> onSuccess, ErrorCallback onError) {
    // Writes and removals share one request: setting a to 1 and removing b sends {"Data": {"a":
    // "1"}, "KeysToRemove": ["b"]}. A key named in both is not caught here.
    CallEmpty("UpdateUserData", json{{"Data", data}, {"KeysToRemove", keysToRemove}}, std::move(onSuccess),
              std::move(onError));
}

void RemoteBackend::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics,
                                           ResultCallback<Empty> onSuccess, ErrorCallback onError) {
    // Starts as an array so that an empty update list is sent as []; a default json would stay
    // null when the loop adds nothing.
    json list = json::array();
    for (const auto& s : statistics)
        list.push_back(json{{"StatisticName", s.StatisticName}, {"Value", s.Value}});
    CallEmpty("UpdatePlayerStatistics", json{{"Statistics", list}}, std::move(onSuccess), std::move(onError));
}

void RemoteBackend::GetPlayerStatistics(const std::vector<std::string>& names,
                                        ResultCallback<std::vector<StatisticValue>> onSuccess,
                                        ErrorCallback onError) {
    Call<std::vector<StatisticValue>>("GetPlayerStatistics", json{{"StatisticNames", names}},
                                      StatisticsFromJson, std::move(onSuccess), std::move(onError));
}

void RemoteBackend::GetLeaderboard(const std::string& statisticName, int startPosition,
                                   std::optional<int> maxResultsCount,
                                   ResultCallback<std::vector<LeaderboardEntry>> onSuccess,
                                   ErrorCallback onError) {
    json body{{"StatisticName", statisticName}, {"StartPosition", startPosition}};
    // No limit given is sent as null, leaving the choice to the server, while 0 is sent as the
    // number 0.
    body["MaxResultsCount"] = maxResultsCount ? json(*maxResultsCount) : json(nullptr);
    Call<std::vector<LeaderboardEntry>>("GetLeaderboard", std::move(body), LeaderboardFromJson,
                                        std::move(onSuccess), std::move(onError));
}

void RemoteBackend::GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResultsCount,
                                               ResultCallback<std::vector<LeaderboardEntry>> onSuccess,
                                               ErrorCallback onError) {
    // Here the limit is a plain int and is sent with every request. The body names no player, so
    // the centre of the list has to follow from the session.
    Call<std::vector<LeaderboardEntry>>(
        "GetLeaderboardAroundPlayer",
        json{{"StatisticName", statisticName}, {"MaxResultsCount", maxResultsCount}}, LeaderboardFromJson,
        std::move(onSuccess), std::move(onError));
}

void RemoteBackend::GetTime(ResultCallback<int64_t> onSuccess, ErrorCallback onError) {
    // The Result is a bare number, passed on in whatever unit the server uses.
    Call<int64_t>(
        "GetTime", json::object(), [](const json& j) { return j.get<int64_t>(); }, std::move(onSuccess),
        std::move(onError));
}

void RemoteBackend::ExecuteFunction(const std::string& functionName, const json& argument,
                                    ResultCallback<FunctionResult> onSuccess, ErrorCallback onError) {
    // The argument is nested unchanged, so it may be any JSON value, null included.
    Call<FunctionResult>("ExecuteFunction",
                         json{{"FunctionName", functionName}, {"FunctionParameter", argument}},
                         FunctionResultFromJson, std::move(onSuccess), std::move(onError));
}

}  // namespace Platform::Backend
