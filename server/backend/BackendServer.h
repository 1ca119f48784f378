#pragma once
// The server side of the backend: accounts, sessions, data, statistics and the game's functions,
// persisted in a BackendStore (SQLite embedded, PostgreSQL shared). Thread-safe (one lock),
// synchronous; the embedded client and the function host both call it. It keeps nothing between
// calls that another process on the same database would need: every call is one transaction,
// run again from its start when it lost a race with another process. It makes the checks a real server makes:
// a valid session ticket for everything but sign-in, salted password hashes, verified identity tokens,
// administrator-only functions, server-owned data the client cannot overwrite.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/BackendSettings.h"
#include "platform/backend/BackendTypes.h"
#include "platform/backend/IHostedBackend.h"
#include "server/backend/BackendStore.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

template <class T>
struct Outcome {
    std::optional<T> Value;
    BackendError Error;

    bool Ok() const { return Value.has_value(); }
    static Outcome Success(T value) { return Outcome{std::move(value), {}}; }
    static Outcome Failure(BackendErrorCode code, std::string message) {
        return Outcome{std::nullopt, BackendError::Make(code, std::move(message))};
    }
    static Outcome Failure(BackendError error) { return Outcome{std::nullopt, std::move(error)}; }
};

// A refusal by a game function; its text goes back to the caller in the answer's "Error".
class FunctionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class DataScope { User = 0, ReadOnly = 1, Internal = 2 };
enum class FunctionRoad { Cloud, Host };

class BackendServer;

// What a game function sees while it runs (inside the server's lock and one transaction). A
// function may be run more than once for one call (when its transaction lost a race): it must
// have no effect outside what it does through this context.
class FunctionContext {
public:
    FunctionContext(BackendServer& server, std::string playerId, bool isAdmin, int64_t nowMs)
        : _server(server), PlayerId(std::move(playerId)), IsAdmin(isAdmin), NowMs(nowMs) {}

    std::optional<std::string> GetData(const std::string& playerId, DataScope scope,
                                       const std::string& key) const;
    void SetData(const std::string& playerId, DataScope scope, const std::string& key,
                 const std::string& value);
    std::optional<nlohmann::json> GetJson(const std::string& playerId, DataScope scope,
                                          const std::string& key) const;
    void SetJson(const std::string& playerId, DataScope scope, const std::string& key,
                 const nlohmann::json& value);
    bool PlayerExists(const std::string& playerId) const;
    // One analytics event of the caller; false when that install's number was stored before.
    bool StoreAnalyticsEvent(const std::string& installId, int64_t seq, const std::string& name,
                             const std::string& params, int64_t clientMs);
    struct AnalyticsEventRow {
        std::string InstallId;
        int64_t Seq = 0;
        std::string Name;
        std::string Params;
    };
    // A player's stored events, in each install's order.
    std::vector<AnalyticsEventRow> AnalyticsEvents(const std::string& playerId) const;
    void AddTag(const std::string& playerId, const std::string& tag);
    void RemoveTag(const std::string& playerId, const std::string& tag);
    UserAccountInfo AccountInfo(const std::string& playerId) const;
    std::vector<std::string> AllPlayerIds() const;
    // Server-internal catalogues (content/TitleData/Server/<name>.json); null when missing.
    const nlohmann::json& ServerData(const std::string& name) const;
    std::optional<std::string> TitleData(const std::string& key) const;
    // Statistics as the server keeps them (reserved names included): a player's value (none when
    // never written), its write, the highest value of a statistic (none when nobody has it) and a
    // player's position on its board, from 0, in the order GetLeaderboard gives (none when absent).
    std::optional<int64_t> Statistic(const std::string& playerId, const std::string& name) const;
    void SetStatistic(const std::string& playerId, const std::string& name, int64_t value);
    std::optional<int64_t> MaxStatistic(const std::string& name) const;
    std::optional<int> Position(const std::string& playerId, const std::string& name) const;
    const BackendSettings& Settings() const;
    std::string DeletedTag() const;

    BackendServer& Server() { return _server; }

private:
    BackendServer& _server;

public:
    const std::string PlayerId;
    const bool IsAdmin;
    const int64_t NowMs;
};

// One mail the server would have sent.
struct OutboxMail {
    std::string To;
    std::string Template;
    std::string Body;
};

using ServerFunction = std::function<nlohmann::json(FunctionContext&, const nlohmann::json& argument)>;
// Turns an identity token into the provider's subject id; none when the token is not valid.
using IdentityVerifier = std::function<std::optional<std::string>(const std::string& token)>;

class BackendServer {
public:
    // Brings the store's schema up to date (refusing a foreign or newer one with
    // StoreSchemaRefused before anything is written) and seeds title data from
    // contentDir/TitleData.
    BackendServer(BackendSettings settings, std::unique_ptr<BackendStore> store,
                  const std::filesystem::path& contentDir);
    // The embedded default: SQLite at that path (":memory:" for none).
    BackendServer(BackendSettings settings, const std::filesystem::path& databasePath,
                  const std::filesystem::path& contentDir);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    const BackendSettings& Settings() const { return _settings; }

    // Server-side administration (not reachable by players).
    void SetAdministrator(const std::string& playerId, bool isAdmin);
    void SetTitleData(const std::string& key, const std::string& value);
    void SetIdentityVerifier(IdentityProvider provider, IdentityVerifier verifier);
    // Statistics whose name starts with the prefix are written by game functions only: a client's
    // UpdatePlayerStatistics naming one is refused whole.
    void ReserveStatisticPrefix(const std::string& prefix);
    // The game's own rule for a display name, checked (after the length rule) before a name is set.
    void SetDisplayNameRule(std::function<bool(const std::string&)> rule);
    // Whether an account holds the provider's identity (the verifiers' replay rule asks).
    bool HasIdentity(IdentityProvider provider, const std::string& subject) const;
    void RegisterFunction(const std::string& name, FunctionRoad road, bool adminOnly,
                          ServerFunction function);
    // Milliseconds since 1970 UTC; the system clock unless replaced (tests).
    void SetClock(std::function<int64_t()> nowMs);
    int64_t NowMs() const;
    // Spends an identity token's nonce: false when it was spent before. A nonce whose first use
    // found no account for its subject (known false) may be used once more while that is so.
    bool SpendTokenNonce(const std::string& nonce, int64_t forgetAtSeconds, bool known);
    // Recovery mails the embedded backend would have sent (address and template only).
    std::vector<std::pair<std::string, std::string>> SentRecoveryMails() const;
    // Every mail the server would have sent, oldest first, with its text.
    std::vector<OutboxMail> Outbox() const;
    // Follows the link of a confirmation mail (the contact address becomes "Confirmed") or of a
    // password-reset mail (newPassword becomes the password; other sessions end). Each link works
    // once, for 48 hours, and only for the address it was sent to. Answers the link's kind
    // ("confirm" or "reset").
    Outcome<std::string> FollowMailLink(const std::string& link,
                                        const std::optional<std::string>& newPassword);

    Outcome<LoginResult> LoginWithCustomId(const std::string& customId, bool createAccount,
                                           const CombinedInfoRequest& info);
    Outcome<LoginResult> LoginWithEmailAddress(const std::string& email, const std::string& password,
                                               const CombinedInfoRequest& info);
    Outcome<LoginResult> RegisterWithEmailAddress(const std::string& email, const std::string& password,
                                                  const std::optional<std::string>& displayName,
                                                  const CombinedInfoRequest& info);
    Outcome<LoginResult> LoginWithIdentityToken(IdentityProvider provider, const std::string& token,
                                                bool createAccount, const CombinedInfoRequest& info);

    // The player id of a live session; NotAuthenticated otherwise.
    Outcome<std::string> Authenticate(const std::string& sessionTicket) const;

    Outcome<Empty> LinkCustomId(const std::string& ticket, const std::string& customId, bool forceLink);
    Outcome<Empty> UnlinkCustomId(const std::string& ticket, const std::string& customId);
    Outcome<Empty> LinkIdentityToken(const std::string& ticket, IdentityProvider provider,
                                     const std::string& token, bool forceLink);
    Outcome<Empty> UnlinkIdentity(const std::string& ticket, IdentityProvider provider);
    Outcome<Empty> AddUsernamePassword(const std::string& ticket, const std::string& username,
                                       const std::string& email, const std::string& password);
    Outcome<Empty> AddOrUpdateContactEmail(const std::string& ticket, const std::string& email);
    Outcome<Empty> RemoveContactEmail(const std::string& ticket);
    Outcome<Empty> SendAccountRecoveryEmail(const std::string& email, const std::string& templateId);

    Outcome<UserAccountInfo> GetAccountInfo(const std::string& ticket);
    Outcome<PlayerProfile> GetPlayerProfile(const std::string& ticket, const std::string& playerId,
                                            const PlayerProfileViewConstraints& constraints);
    Outcome<std::string> UpdateUserTitleDisplayName(const std::string& ticket,
                                                    const std::string& displayName);

    Outcome<std::map<std::string, std::string>> GetTitleData(const std::string& ticket,
                                                             const std::vector<std::string>& keys);
    Outcome<UserDataMap> GetUserData(const std::string& ticket, DataScope scope,
                                     const std::vector<std::string>& keys);
    Outcome<Empty> UpdateUserData(const std::string& ticket, const std::map<std::string, std::string>& data,
                                  const std::vector<std::string>& keysToRemove);

    Outcome<Empty> UpdatePlayerStatistics(const std::string& ticket,
                                          const std::vector<StatisticUpdate>& statistics);
    Outcome<std::vector<StatisticValue>> GetPlayerStatistics(const std::string& ticket,
                                                             const std::vector<std::string>& names);
    Outcome<std::vector<LeaderboardEntry>> GetLeaderboard(const std::string& ticket,
                                                          const std::string& statisticName, int startPosition,
                                                          std::optional<int> maxResultsCount);
    Outcome<std::vector<LeaderboardEntry>> GetLeaderboardAroundPlayer(const std::string& ticket,
                                                                      const std::string& statisticName,
                                                                      int maxResultsCount);
    Outcome<int64_t> GetTime(const std::string& ticket);

    // Runs a game function by its name ("SyncModelAzure" or with a host-version prefix such as
    // "DEV_SyncModelAzure"). A refusal of the function comes back as {"Error": text}.
    Outcome<nlohmann::json> ExecuteFunction(const std::string& ticket, const std::string& functionName,
                                            const nlohmann::json& argument, FunctionRoad road);
    // Runs an administrator-only function as the server's own operator (the tools on the server's
    // host): no session and no player of its own. Other functions are not reachable this way.
    Outcome<nlohmann::json> ExecuteAdministrationFunction(const std::string& functionName,
                                                          const nlohmann::json& argument);

    // Plain name of a possibly prefixed function name.
    static std::string PlainFunctionName(const std::string& name);

private:
    friend class FunctionContext;
    struct FunctionDefinition {
        FunctionRoad Road;
        bool AdminOnly;
        ServerFunction Run;
    };

    // Runs body in one transaction under the lock; a lost race runs it again from its start (a
    // bounded number of times), an unreachable database answers ServiceUnavailable. A failed
    // outcome or an exception rolls back. Inside another such call it joins that transaction.
    template <class T, class Body>
    Outcome<T> Atomically(TransactionMode mode, Body&& body) const;
    void Migrate();
    // Within a transaction: a new link token of that kind for the player and its mail in the
    // outbox (and the outbox folder); answers the link.
    std::string QueueMailLocked(const std::string& playerId, const std::string& kind,
                                const std::string& email, const std::string& templateId);
    void SeedTitleData(const std::filesystem::path& contentDir);
    Outcome<std::string> AuthenticateLocked(const std::string& ticket) const;
    std::string CreatePlayerLocked(const std::optional<std::string>& displayName);
    LoginResult IssueLoginLocked(const std::string& playerId, bool newlyCreated,
                                 const CombinedInfoRequest& info);
    CombinedInfoResult BuildInfoLocked(const std::string& playerId, const CombinedInfoRequest& info);
    UserAccountInfo AccountInfoLocked(const std::string& playerId) const;
    PlayerProfile ProfileLocked(const std::string& playerId, const PlayerProfileViewConstraints& c) const;
    std::optional<std::string> IdentityOwnerLocked(const std::string& provider,
                                                   const std::string& subject) const;
    UserDataMap DataLocked(const std::string& playerId, DataScope scope,
                           const std::vector<std::string>& keys) const;
    std::vector<StatisticValue> StatisticsLocked(const std::string& playerId,
                                                 const std::vector<std::string>& names) const;
    bool IsAdminLocked(const std::string& playerId) const;
    std::string HashPassword(const std::string& password) const;
    bool VerifyPassword(const std::string& password, const std::string& stored) const;

    BackendSettings _settings;
    mutable std::recursive_mutex _mutex;
    std::unique_ptr<BackendStore> _db;
    mutable int _transactionDepth = 0;
    std::map<IdentityProvider, IdentityVerifier> _verifiers;
    std::map<std::string, FunctionDefinition> _functions;
    std::map<std::string, nlohmann::json> _serverData;
    std::function<int64_t()> _clock;
    std::vector<std::string> _reservedStatisticPrefixes;
    std::function<bool(const std::string&)> _displayNameRule;
};

const char* ProviderName(IdentityProvider provider);

}  // namespace Server::Backend
