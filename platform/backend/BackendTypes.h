#pragma once
// Records exchanged with the hosted backend: sign-in results with their combined-info payload,
// profiles, user data, statistics, leaderboards and cloud-function results. Member names in
// their JSON forms are the field names.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Backend {

// Error codes of this backend. 1001 (no account for the credential) and 1006 (e-mail taken)
// are the ones the game tests for.
enum class BackendErrorCode : int {
    Success = 0,
    InvalidParams = 1000,
    AccountNotFound = 1001,
    InvalidCredentials = 1002,
    NotAuthenticated = 1003,
    NotAuthorized = 1004,
    AccountDeleted = 1005,
    EmailAddressNotAvailable = 1006,
    LinkedAccountAlreadyClaimed = 1007,
    AccountAlreadyLinked = 1008,
    FunctionNotFound = 1009,
    FunctionFailed = 1010,
    ProviderNotConfigured = 1011,
    InvalidPassword = 1012,
    NotLinked = 1013,
    ServiceUnavailable = 1100,
    Timeout = 1101,
    InternalError = 1199,
};

struct BackendError {
    int Code = 0;
    std::string ErrorName;
    std::string Message;

    static BackendError Make(BackendErrorCode code, std::string message);
    // "code name: message", for logs (never holds credentials).
    std::string Report() const;
};

using ErrorCallback = std::function<void(const BackendError&)>;
template <class T>
using ResultCallback = std::function<void(const T&)>;
struct Empty {};

struct PlayerProfileViewConstraints {
    bool ShowDisplayName = true;
    bool ShowTags = true;
};

// What a sign-in should bring back besides the session.
struct CombinedInfoRequest {
    bool GetPlayerProfile = false;
    bool GetPlayerStatistics = false;
    bool GetTitleData = false;
    bool GetUserAccountInfo = false;
    bool GetUserReadOnlyData = false;
    bool GetUserData = false;
    std::vector<std::string> PlayerStatisticNames;  // empty: all
    std::vector<std::string> UserReadOnlyDataKeys;  // empty: all
    std::vector<std::string> UserDataKeys;          // empty: all
    std::vector<std::string> TitleDataKeys;         // empty: all
    PlayerProfileViewConstraints ProfileConstraints;
};

struct TagModel {
    std::string TagValue;
};

struct PlayerProfile {
    std::string PlayerId;
    std::string TitleId;
    std::optional<std::string> DisplayName;
    std::vector<TagModel> Tags;
};

struct UserDataRecord {
    std::string Value;
    int64_t LastUpdatedMs = 0;
};
using UserDataMap = std::map<std::string, UserDataRecord>;

struct StatisticValue {
    std::string StatisticName;
    int32_t Value = 0;
    uint32_t Version = 0;
};

struct StatisticUpdate {
    std::string StatisticName;
    int32_t Value = 0;
};

struct UserAccountInfo {
    std::string PlayFabId;
    int64_t CreatedMs = 0;
    std::optional<std::string> TitleDisplayName;
    std::optional<std::string> LoginEmail;
    std::optional<std::string> ContactEmail;
    std::string ContactEmailVerificationStatus;  // "Unverified", "Pending", "Confirmed" or empty
    std::optional<std::string> CustomId;
    bool GoogleLinked = false;
    bool AppleLinked = false;
    bool FacebookLinked = false;
};

struct CombinedInfoResult {
    std::optional<UserAccountInfo> AccountInfo;
    std::optional<Backend::PlayerProfile> PlayerProfile;
    std::vector<StatisticValue> PlayerStatistics;
    std::optional<std::map<std::string, std::string>> TitleData;
    std::optional<UserDataMap> UserReadOnlyData;
    std::optional<UserDataMap> UserData;
};

struct EntityKey {
    std::string Id;
    std::string Type = "title_player_account";
};

struct EntityTokenResult {
    EntityKey Entity;
    std::string EntityToken;
    int64_t TokenExpirationMs = 0;
};

struct LoginResult {
    std::string PlayFabId;
    std::string SessionTicket;
    bool NewlyCreated = false;
    EntityTokenResult EntityToken;
    int64_t LastLoginTimeMs = 0;
    CombinedInfoResult InfoResultPayload;
};

struct LeaderboardEntry {
    std::string PlayFabId;
    std::optional<std::string> DisplayName;
    int32_t Position = 0;  // from 0
    int32_t StatValue = 0;
};

struct FunctionResult {
    std::string FunctionName;
    // The function's result value; null when the function returned nothing.
    nlohmann::json Result;
    int64_t ExecutionTimeMilliseconds = 0;
    // Set when the function itself failed (its error text; never a stack trace).
    std::optional<std::string> ErrorMessage;
    // The result value as the client received it; differs from Result.dump() only when the
    // answer was damaged on the way (fault injection), and then Result is null.
    std::optional<std::string> RawResult;
};

void to_json(nlohmann::json& j, const BackendError& v);
void to_json(nlohmann::json& j, const PlayerProfile& v);
void to_json(nlohmann::json& j, const UserDataRecord& v);
void to_json(nlohmann::json& j, const StatisticValue& v);
void to_json(nlohmann::json& j, const UserAccountInfo& v);
void to_json(nlohmann::json& j, const CombinedInfoResult& v);
void to_json(nlohmann::json& j, const EntityTokenResult& v);
void to_json(nlohmann::json& j, const LoginResult& v);
void to_json(nlohmann::json& j, const LeaderboardEntry& v);
void to_json(nlohmann::json& j, const FunctionResult& v);
void to_json(nlohmann::json& j, const CombinedInfoRequest& v);
void from_json(const nlohmann::json& j, CombinedInfoRequest& v);

const char* ToString(BackendErrorCode code);

}  // namespace Platform::Backend
