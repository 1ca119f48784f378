#pragma once
// The hosted game backend as the game sees it: sign-ins and links, account and profile, title
// data, user data, statistics and leaderboards, display names, account-recovery mail, server
// time and cloud functions. Every call is asynchronous and ends exactly once, on the main thread
// (through Platform::MainThread): either onSuccess with the result or onError with a code and a
// message. Every call except the sign-ins needs the session of a successful sign-in; the client
// keeps the session ticket of its last sign-in and sends it with each call.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace Platform::Backend {

enum class IdentityProvider { Google, Apple, Facebook };

class IHostedBackend {
public:
    virtual ~IHostedBackend() = default;

    virtual std::string TitleId() const = 0;
    // True once a sign-in has succeeded (until ForgetSession).
    virtual bool IsClientLoggedIn() const = 0;
    // The session ticket of the last sign-in (empty when none). Never log it.
    virtual std::string SessionTicket() const = 0;
    virtual std::string CurrentPlayerId() const = 0;
    // Takes over a session obtained elsewhere (a sign-in web service answered with a login result).
    virtual void AdoptSession(const std::string& playerId, const std::string& sessionTicket) = 0;
    virtual void ForgetSession() = 0;

    // Sign-ins. createAccount false with an unknown credential ends in AccountNotFound (1001).
    virtual void LoginWithCustomId(const std::string& customId, bool createAccount,
                                   const CombinedInfoRequest& info, ResultCallback<LoginResult> onSuccess,
                                   ErrorCallback onError) = 0;
    virtual void LoginWithEmailAddress(const std::string& email, const std::string& password,
                                       const CombinedInfoRequest& info, ResultCallback<LoginResult> onSuccess,
                                       ErrorCallback onError) = 0;
    // Creates a new account with e-mail and password and signs in to it (1006 when the e-mail is taken).
    virtual void RegisterWithEmailAddress(const std::string& email, const std::string& password,
                                          const std::optional<std::string>& displayName,
                                          const CombinedInfoRequest& info,
                                          ResultCallback<LoginResult> onSuccess, ErrorCallback onError) = 0;
    // Google ID token, Apple identity token or Facebook access token.
    virtual void LoginWithIdentityToken(IdentityProvider provider, const std::string& token,
                                        bool createAccount, const CombinedInfoRequest& info,
                                        ResultCallback<LoginResult> onSuccess, ErrorCallback onError) = 0;

    // Links on the signed-in account. forceLink moves a credential held by another account.
    virtual void LinkCustomId(const std::string& customId, bool forceLink, ResultCallback<Empty> onSuccess,
                              ErrorCallback onError) = 0;
    virtual void UnlinkCustomId(const std::string& customId, ResultCallback<Empty> onSuccess,
                                ErrorCallback onError) = 0;
    virtual void LinkIdentityToken(IdentityProvider provider, const std::string& token, bool forceLink,
                                   ResultCallback<Empty> onSuccess, ErrorCallback onError) = 0;
    virtual void UnlinkIdentity(IdentityProvider provider, ResultCallback<Empty> onSuccess,
                                ErrorCallback onError) = 0;
    // Adds e-mail and password sign-in to the signed-in account (1006 when the e-mail is taken).
    virtual void AddUsernamePassword(const std::string& username, const std::string& email,
                                     const std::string& password, ResultCallback<Empty> onSuccess,
                                     ErrorCallback onError) = 0;
    virtual void AddOrUpdateContactEmail(const std::string& email, ResultCallback<Empty> onSuccess,
                                         ErrorCallback onError) = 0;
    virtual void RemoveContactEmail(ResultCallback<Empty> onSuccess, ErrorCallback onError) = 0;
    // Needs no session (the player may have lost it). Succeeds only for a known login e-mail.
    virtual void SendAccountRecoveryEmail(const std::string& email, const std::string& emailTemplateId,
                                          ResultCallback<Empty> onSuccess, ErrorCallback onError) = 0;

    virtual void GetAccountInfo(ResultCallback<UserAccountInfo> onSuccess, ErrorCallback onError) = 0;
    virtual void GetPlayerProfile(const std::string& playerId,
                                  const PlayerProfileViewConstraints& constraints,
                                  ResultCallback<PlayerProfile> onSuccess, ErrorCallback onError) = 0;
    virtual void UpdateUserTitleDisplayName(const std::string& displayName,
                                            ResultCallback<std::string> onSuccess, ErrorCallback onError) = 0;

    // Empty keys: every entry.
    virtual void GetTitleData(const std::vector<std::string>& keys,
                              ResultCallback<std::map<std::string, std::string>> onSuccess,
                              ErrorCallback onError) = 0;
    virtual void GetUserData(const std::vector<std::string>& keys, ResultCallback<UserDataMap> onSuccess,
                             ErrorCallback onError) = 0;
    virtual void GetUserReadOnlyData(const std::vector<std::string>& keys,
                                     ResultCallback<UserDataMap> onSuccess, ErrorCallback onError) = 0;
    // Server-owned keys (the mailbox, storage, synced models) are refused.
    virtual void UpdateUserData(const std::map<std::string, std::string>& data,
                                const std::vector<std::string>& keysToRemove, ResultCallback<Empty> onSuccess,
                                ErrorCallback onError) = 0;

    virtual void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics,
                                        ResultCallback<Empty> onSuccess, ErrorCallback onError) = 0;
    virtual void GetPlayerStatistics(const std::vector<std::string>& names,
                                     ResultCallback<std::vector<StatisticValue>> onSuccess,
                                     ErrorCallback onError) = 0;
    // Highest values first; maxResultsCount none means the default page of 10 (at most 100).
    virtual void GetLeaderboard(const std::string& statisticName, int startPosition,
                                std::optional<int> maxResultsCount,
                                ResultCallback<std::vector<LeaderboardEntry>> onSuccess,
                                ErrorCallback onError) = 0;
    // The signed-in player's entry in the middle of up to maxResultsCount entries.
    virtual void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResultsCount,
                                            ResultCallback<std::vector<LeaderboardEntry>> onSuccess,
                                            ErrorCallback onError) = 0;

    // Server time, milliseconds since 1970-01-01 UTC.
    virtual void GetTime(ResultCallback<int64_t> onSuccess, ErrorCallback onError) = 0;

    // Runs the named cloud function with the argument. A function that fails reports through
    // FunctionResult::ErrorMessage; onError is for transport, session and unknown-function errors.
    virtual void ExecuteFunction(const std::string& functionName, const nlohmann::json& argument,
                                 ResultCallback<FunctionResult> onSuccess, ErrorCallback onError) = 0;
};

}  // namespace Platform::Backend
