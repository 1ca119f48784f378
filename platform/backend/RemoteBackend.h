/*
 * Declares the client side of the hosted backend as one class with a local part and a request
 * part. The session methods work on memory alone and return at once, while the request methods
 * return before their result is known and report through one of two callbacks. The private helpers
 * carry the shared work: Call does an exchange, and Login and CallEmpty adapt it for sign-ins and
 * for requests without a result. The session lives in a block of its own, which a pending login
 * can keep alive beyond the object.
 */
#pragma once
// The hosted backend on another machine: each call is a request of the backend's HTTP API
// (BackendWire.h) over the given HTTP client, whose Poll runs on the main thread, so answers
// arrive there as the embedded backend's do. A request that gets no answer (no connection, a
// time-out, a gateway's 5xx without an error record) ends in ServiceUnavailable or Timeout, the
// codes of a network fault, so callers retry it as they would any other.
#include <memory>
#include <mutex>
#include <string>

#include "platform/backend/IHostedBackend.h"
#include "platform/net/HttpClient.h"

namespace Platform::Backend {

// The session may be read and replaced from several threads, as a mutex guards it; the other
// members are set in the constructor and then only read. The HTTP client is borrowed, not owned.
class RemoteBackend : public IHostedBackend {
public:
    // baseUrl such as "http://127.0.0.1:8480" (a trailing slash is dropped).
    RemoteBackend(std::string baseUrl, std::string titleId, HttpClient& http, double timeoutSeconds = 10.0);

    // Returns the address after trimming, so it can differ from the constructor's argument in its
    // trailing slashes. The reference is valid as long as this object is.
    const std::string& BaseUrl() const { return _baseUrl; }

    std::string TitleId() const override;
    // True from the moment a ticket is stored, by a login or by AdoptSession, until ForgetSession
    // or an adopted empty ticket.
    bool IsClientLoggedIn() const override;
    std::string SessionTicket() const override;
    std::string CurrentPlayerId() const override;
    // Takes over a session obtained elsewhere, so that requests can go out under it without a
    // login here.
    void AdoptSession(const std::string& playerId, const std::string& sessionTicket) override;
    // Requests made after this go out without a ticket; those already sent keep the one they had.
    void ForgetSession() override;

    // The four sign-in calls share one contract: on success the session is replaced before
    // onSuccess runs, and on failure it is left as it was.
    void LoginWithCustomId(const std::string& customId, bool createAccount, const CombinedInfoRequest& info,
                           ResultCallback<LoginResult> onSuccess, ErrorCallback onError) override;
    void LoginWithEmailAddress(const std::string& email, const std::string& password,
                               const CombinedInfoRequest& info, ResultCallback<LoginResult> onSuccess,
                               ErrorCallback onError) override;
    void RegisterWithEmailAddress(const std::string& email, const std::string& password,
                                  const std::optional<std::string>& displayName,
                                  const CombinedInfoRequest& info, ResultCallback<LoginResult> onSuccess,
                                  ErrorCallback onError) override;
    void LoginWithIdentityToken(IdentityProvider provider, const std::string& token, bool createAccount,
                                const CombinedInfoRequest& info, ResultCallback<LoginResult> onSuccess,
                                ErrorCallback onError) override;
    // The calls with an Empty result tell by the choice of callback alone whether they worked; the
    // value passed carries nothing.
    void LinkCustomId(const std::string& customId, bool forceLink, ResultCallback<Empty> onSuccess,
                      ErrorCallback onError) override;
    void UnlinkCustomId(const std::string& customId, ResultCallback<Empty> onSuccess,
                        ErrorCallback onError) override;
    void LinkIdentityToken(IdentityProvider provider, const std::string& token, bool forceLink,
                           ResultCallback<Empty> onSuccess, ErrorCallback onError) override;
    void UnlinkIdentity(IdentityProvider provider, ResultCallback<Empty> onSuccess,
                        ErrorCallback onError) override;
    void AddUsernamePassword(const std::string& username, const std::string& email,
                             const std::string& password, ResultCallback<Empty> onSuccess,
                             ErrorCallback onError) override;
    void AddOrUpdateContactEmail(const std::string& email, ResultCallback<Empty> onSuccess,
                                 ErrorCallback onError) override;
    void RemoveContactEmail(ResultCallback<Empty> onSuccess, ErrorCallback onError) override;
    void SendAccountRecoveryEmail(const std::string& email, const std::string& emailTemplateId,
                                  ResultCallback<Empty> onSuccess, ErrorCallback onError) override;
    void GetAccountInfo(ResultCallback<UserAccountInfo> onSuccess, ErrorCallback onError) override;
    void GetPlayerProfile(const std::string& playerId, const PlayerProfileViewConstraints& constraints,
                          ResultCallback<PlayerProfile> onSuccess, ErrorCallback onError) override;
    // The string handed to onSuccess is the name in the server's answer, which callers should show
    // in place of the one they sent.
    void UpdateUserTitleDisplayName(const std::string& displayName, ResultCallback<std::string> onSuccess,
                                    ErrorCallback onError) override;
    void GetTitleData(const std::vector<std::string>& keys,
                      ResultCallback<std::map<std::string, std::string>> onSuccess,
                      ErrorCallback onError) override;
    void GetUserData(const std::vector<std::string>& keys, ResultCallback<UserDataMap> onSuccess,
                     ErrorCallback onError) override;
    void GetUserReadOnlyData(const std::vector<std::string>& keys, ResultCallback<UserDataMap> onSuccess,
                             ErrorCallback onError) override;
    void UpdateUserData(const std::map<std::string, std::string>& data,
                        const std::vector<std::string>& keysToRemove, ResultCallback<Empty> onSuccess,
                        ErrorCallback onError) override;
    void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics,
                                ResultCallback<Empty> onSuccess, ErrorCallback onError) override;
    void GetPlayerStatistics(const std::vector<std::string>& names,
                             ResultCallback<std::vector<StatisticValue>> onSuccess,
                             ErrorCallback onError) override;
    // maxResultsCount may be absent here, unlike in GetLeaderboardAroundPlayer, where a number is
    // required.
    void GetLeaderboard(const std::string& statisticName, int startPosition,
                        std::optional<int> maxResultsCount,
                        ResultCallback<std::vector<LeaderboardEntry>> onSuccess,
                        ErrorCallback onError) override;
    void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResultsCount,
                                    ResultCallback<std::vector<LeaderboardEntry>> onSuccess,
                                    ErrorCallback onError) override;
    void GetTime(ResultCallback<int64_t> onSuccess, ErrorCallback onError) override;
    void ExecuteFunction(const std::string& functionName, const nlohmann::json& argument,
                         ResultCallback<FunctionResult> onSuccess, ErrorCallback onError) override;

private:
    // Held apart from RemoteBackend so that a login handler can own a share of it without owning
    // the backend.
    struct Session {
        // Guards both strings below. It must not be held while a callback runs, since callbacks
        // may ask for the session again.
        mutable std::mutex mutex;
        std::string playerId;
        // Empty means signed out; this field, not playerId, decides that.
        std::string ticket;
    };
    // Turns the "Result" of an answer into a T, and reports one it cannot read by throwing a
    // std::exception.
    template <class T>
    using Reader = std::function<T(const nlohmann::json&)>;

    // The template's body is in RemoteBackend.cpp, so it can be instantiated there but not from
    // other sources that include this header.
    template <class T>
    void Call(const char* name, nlohmann::json body, Reader<T> read, ResultCallback<T> onSuccess,
              ErrorCallback onError);
    // Call for a LoginResult, with storing the session placed ahead of onSuccess.
    void Login(const char* name, nlohmann::json body, ResultCallback<LoginResult> onSuccess,
               ErrorCallback onError);
    void CallEmpty(const char* name, nlohmann::json body, ResultCallback<Empty> onSuccess,
                   ErrorCallback onError);

    // Without trailing slashes; the path prefix and the call's name are appended to it directly.
    std::string _baseUrl;
    std::string _titleId;
    // Must outlive this object, as every request goes through it.
    HttpClient& _http;
    // Passed with each request as its time limit, in seconds.
    double _timeoutSeconds;
    // Created with the object and not replaced, so it can be used without a null check; a login
    // under way holds a second reference.
    std::shared_ptr<Session> _session = std::make_shared<Session>();
};

}  // namespace Platform::Backend
