#pragma once
// The default hosted backend: the client half in-process, talking straight to a BackendServer
// (SQLite under the data directory). Results are handed to the main thread like a networked
// client's would be, through MainThread::Post, after any injected latency.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/backend/FaultInjector.h"
#include "platform/backend/IHostedBackend.h"
#include "server/backend/BackendServer.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

// What a newly opened default server gets on top of the platform's own calls: a game's web
// functions and sign-in checks, which the platform does not know.
class IServerSetup {
public:
    virtual ~IServerSetup() = default;
    virtual void Apply(BackendServer& server) = 0;
};

class EmbeddedBackend : public IHostedBackend {
public:
    explicit EmbeddedBackend(std::shared_ptr<BackendServer> server);

    // The app's backend: settings from the data directory, database DataDir()/"backend.db",
    // title data from the content, then the set-up the app installed (the game's functions).
    static std::shared_ptr<BackendServer> OpenDefaultServer();
    // What OpenServerAt applies to each new server, set by the app before anything opens one.
    // None (the default) adds nothing: a server with the platform's calls only.
    static void SetDefaultServerSetup(std::shared_ptr<IServerSetup> setup);
    // OpenDefaultServer for a given data and content folder. A database that cannot be opened is moved
    // aside (to "backend.db.unreadable") and a new one made; when none can be made the backend
    // runs in memory. Never throws for a bad file.
    static std::shared_ptr<BackendServer> OpenServerAt(const std::filesystem::path& dir,
                                                       const std::filesystem::path& contentDir);
    // Renames the database and its journal files aside; the new name, empty when it failed.
    static std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file);

    BackendServer& Server() { return *_server; }
    std::shared_ptr<BackendServer> SharedServer() { return _server; }
    FaultInjector& Faults() { return _faults; }

    std::string TitleId() const override;
    bool IsClientLoggedIn() const override;
    std::string SessionTicket() const override;
    std::string CurrentPlayerId() const override;
    void AdoptSession(const std::string& playerId, const std::string& sessionTicket) override;
    void ForgetSession() override;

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
    struct Session {
        mutable std::mutex mutex;
        std::string playerId;
        std::string ticket;
    };

    template <class T>
    void Deliver(std::vector<std::string> operations, Outcome<T> outcome, ResultCallback<T> onSuccess,
                 ErrorCallback onError);
    template <class T>
    void DeliverWith(std::optional<FaultRule> fault, Outcome<T> outcome, ResultCallback<T> onSuccess,
                     ErrorCallback onError);
    void DeliverLogin(const char* operation, Outcome<LoginResult> outcome,
                      ResultCallback<LoginResult> onSuccess, ErrorCallback onError);
    std::string Ticket() const;

    std::shared_ptr<BackendServer> _server;
    std::shared_ptr<Session> _session = std::make_shared<Session>();
    FaultInjector _faults;
};

}  // namespace Server::Backend
