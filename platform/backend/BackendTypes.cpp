/*
 * Gives the backend records their JSON shape and the error codes their text. The to_json overloads
 * are found by nlohmann::json through argument-dependent lookup, so a larger record writes its
 * nested records by just naming them: a LoginResult pulls in the token and payload overloads, and
 * the payload pulls in account, profile, statistics and user data. Absent optionals are written as
 * null, not left out. The key strings are a contract with the readers in LoginResultJson.cpp,
 * which turn a missing or mistyped text, number or flag into a default, so a key renamed on one
 * side loses data silently.
 */
#include "platform/backend/BackendTypes.h"

namespace Platform::Backend {

using json = nlohmann::json;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new code that lacks a name here. The names also travel in the JSON of BackendError, under
// "Error".
const char* ToString(BackendErrorCode code) {
    switch (code) {
        case BackendErrorCode::Success:
            return "Success";
        case BackendErrorCode::InvalidParams:
            return "InvalidParams";
        case BackendErrorCode::AccountNotFound:
            return "AccountNotFound";
        case BackendErrorCode::InvalidCredentials:
            return "InvalidCredentials";
        case BackendErrorCode::NotAuthenticated:
            return "NotAuthenticated";
        case BackendErrorCode::NotAuthorized:
            return "NotAuthorized";
        case BackendErrorCode::AccountDeleted:
            return "AccountDeleted";
        case BackendErrorCode::EmailAddressNotAvailable:
            return "EmailAddressNotAvailable";
        case BackendErrorCode::LinkedAccountAlreadyClaimed:
            return "LinkedAccountAlreadyClaimed";
        case BackendErrorCode::AccountAlreadyLinked:
            return "AccountAlreadyLinked";
        case BackendErrorCode::FunctionNotFound:
            return "FunctionNotFound";
        case BackendErrorCode::FunctionFailed:
            return "FunctionFailed";
        case BackendErrorCode::ProviderNotConfigured:
            return "ProviderNotConfigured";
        case BackendErrorCode::InvalidPassword:
            return "InvalidPassword";
        case BackendErrorCode::NotLinked:
            return "NotLinked";
        case BackendErrorCode::ServiceUnavailable:
            return "ServiceUnavailable";
        case BackendErrorCode::Timeout:
            return "Timeout";
        case BackendErrorCode::InternalError:
            return "InternalError";
    }
    // Reached when an integer that matches no enumerator was cast to the enum.
    return "Unknown";
}

// Fills the fields by position, so the order Code, ErrorName, Message in the struct matters.
// Taking the name from ToString keeps it in step with the number: AccountNotFound gives 1001 and
// "AccountNotFound".
BackendError BackendError::Make(BackendErrorCode code, std::string message) {
    return BackendError{static_cast<int>(code), ToString(code), std::move(message)};
}

// For example, code 1001 with message "no account" gives "1001 AccountNotFound: no account".
std::string BackendError::Report() const {
    return std::to_string(Code) + " " + ErrorName + ": " + Message;
}

// ErrorName is written as "Error" and Message as "ErrorMessage"; BackendErrorFromJson reads the
// same three keys.
void to_json(json& j, const BackendError& v) {
    j = json{{"Code", v.Code}, {"Error", v.ErrorName}, {"ErrorMessage", v.Message}};
}

void to_json(json& j, const PlayerProfile& v) {
    // Starts as an explicit array so that a profile without tags gives [] and not null, which is
    // what a default-constructed json would be.
    json tags = json::array();
    for (const auto& t : v.Tags) tags.push_back(json{{"TagValue", t.TagValue}});
    j = json{{"PlayerId", v.PlayerId}, {"TitleId", v.TitleId}, {"Tags", tags}};
    // Both branches are wrapped in json because the conditional operator needs one common type.
    // The key is present even without a name.
    j["DisplayName"] = v.DisplayName ? json(*v.DisplayName) : json(nullptr);
}

// The Ms suffix of the field is dropped in the key; the value stays the same integer. The other
// time fields here follow the same pattern.
void to_json(json& j, const UserDataRecord& v) {
    j = json{{"Value", v.Value}, {"LastUpdated", v.LastUpdatedMs}};
}

void to_json(json& j, const StatisticValue& v) {
    j = json{{"StatisticName", v.StatisticName}, {"Value", v.Value}, {"Version", v.Version}};
}

void to_json(json& j, const UserAccountInfo& v) {
    // Keeps "not set" (null) apart from "set but empty" (""), and OptText restores that difference
    // when the record is read back.
    auto opt = [](const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); };
    j = json{{"PlayFabId", v.PlayFabId},
             {"Created", v.CreatedMs},
             {"TitleDisplayName", opt(v.TitleDisplayName)},
             {"LoginEmail", opt(v.LoginEmail)},
             {"ContactEmail", opt(v.ContactEmail)},
             {"ContactEmailVerificationStatus", v.ContactEmailVerificationStatus},
             {"CustomId", opt(v.CustomId)},
             {"GoogleLinked", v.GoogleLinked},
             {"AppleLinked", v.AppleLinked},
             {"FacebookLinked", v.FacebookLinked}};
}

void to_json(json& j, const CombinedInfoResult& v) {
    j = json::object();
    j["AccountInfo"] = v.AccountInfo ? json(*v.AccountInfo) : json(nullptr);
    j["PlayerProfile"] = v.PlayerProfile ? json(*v.PlayerProfile) : json(nullptr);
    // The one list among optionals: it is an array in every case, [] when there are no statistics,
    // while the other sections become null when they are not set.
    j["PlayerStatistics"] = v.PlayerStatistics;
    j["TitleData"] = v.TitleData ? json(*v.TitleData) : json(nullptr);
    j["UserReadOnlyData"] = v.UserReadOnlyData ? json(*v.UserReadOnlyData) : json(nullptr);
    // The map turns into an object with one member per data key, each value written by the
    // UserDataRecord overload.
    j["UserData"] = v.UserData ? json(*v.UserData) : json(nullptr);
}

void to_json(json& j, const EntityTokenResult& v) {
    // The nested braces become an inner object with Id and Type, because each inner pair begins
    // with a string.
    j = json{{"Entity", {{"Id", v.Entity.Id}, {"Type", v.Entity.Type}}},
             {"EntityToken", v.EntityToken},
             {"TokenExpiration", v.TokenExpirationMs}};
}

// "EntityToken" here holds the whole token record, and the token text sits one level deeper under
// the same name. LoginResultFromJson unpacks both levels.
void to_json(json& j, const LoginResult& v) {
    j = json{{"PlayFabId", v.PlayFabId},           {"SessionTicket", v.SessionTicket},
             {"NewlyCreated", v.NewlyCreated},     {"EntityToken", v.EntityToken},
             {"LastLoginTime", v.LastLoginTimeMs}, {"InfoResultPayload", v.InfoResultPayload}};
}

void to_json(json& j, const LeaderboardEntry& v) {
    j = json{{"PlayFabId", v.PlayFabId}, {"Position", v.Position}, {"StatValue", v.StatValue}};
    j["DisplayName"] = v.DisplayName ? json(*v.DisplayName) : json(nullptr);
}

// Result goes out under "FunctionResult". RawResult is not written, so it does not survive a trip
// through this JSON.
void to_json(json& j, const FunctionResult& v) {
    j = json{{"FunctionName", v.FunctionName},
             {"FunctionResult", v.Result},
             {"ExecutionTimeMilliseconds", v.ExecutionTimeMilliseconds}};
    // The error text is wrapped in an object, {"Message": text}; null tells the reader that the
    // function did not fail.
    j["Error"] = v.ErrorMessage ? json{{"Message", *v.ErrorMessage}} : json(nullptr);
}

void to_json(json& j, const CombinedInfoRequest& v) {
    j = json{{"GetPlayerProfile", v.GetPlayerProfile},
             {"GetPlayerStatistics", v.GetPlayerStatistics},
             {"GetTitleData", v.GetTitleData},
             {"GetUserAccountInfo", v.GetUserAccountInfo},
             {"GetUserReadOnlyData", v.GetUserReadOnlyData},
             {"GetUserData", v.GetUserData},
             {"PlayerStatisticNames", v.PlayerStatisticNames},
             {"UserReadOnlyDataKeys", v.UserReadOnlyDataKeys},
             {"UserDataKeys", v.UserDataKeys},
             {"TitleDataKeys", v.TitleDataKeys},
             {"ProfileConstraints",
              {{"ShowDisplayName", v.ProfileConstraints.ShowDisplayName},
               {"ShowTags", v.ProfileConstraints.ShowTags}}}};
}

// Tolerant reader: a member that is missing or of the wrong type leaves the field as it was, so a
// default-constructed v keeps its defaults. A value that is not an object changes nothing at all.
void from_json(const json& j, CombinedInfoRequest& v) {
    if (!j.is_object()) return;
    auto flag = [&](const char* name, bool& out) {
        // The contains test must come first, since operator[] on a const json must not be given a
        // key that is absent.
        if (j.contains(name) && j[name].is_boolean()) out = j[name].get<bool>();
    };
    // Appends to the vector without clearing it, so v should start with empty lists. Elements that
    // are not strings are skipped: ["a", 5, "b"] adds "a" and "b".
    auto list = [&](const char* name, std::vector<std::string>& out) {
        if (!j.contains(name) || !j[name].is_array()) return;
        for (const auto& e : j[name])
            if (e.is_string()) out.push_back(e.get<std::string>());
    };
    flag("GetPlayerProfile", v.GetPlayerProfile);
    flag("GetPlayerStatistics", v.GetPlayerStatistics);
    flag("GetTitleData", v.GetTitleData);
    flag("GetUserAccountInfo", v.GetUserAccountInfo);
    flag("GetUserReadOnlyData", v.GetUserReadOnlyData);
    flag("GetUserData", v.GetUserData);
    list("PlayerStatisticNames", v.PlayerStatisticNames);
    list("UserReadOnlyDataKeys", v.UserReadOnlyDataKeys);
    list("UserDataKeys", v.UserDataKeys);
    list("TitleDataKeys", v.TitleDataKeys);
    // Read member by member, so a request that gives just ShowTags keeps the current
    // ShowDisplayName.
    if (j.contains("ProfileConstraints") && j["ProfileConstraints"].is_object()) {
        const auto& c = j["ProfileConstraints"];
        if (c.contains("ShowDisplayName") && c["ShowDisplayName"].is_boolean())
            v.ProfileConstraints.ShowDisplayName = c["ShowDisplayName"].get<bool>();
        if (c.contains("ShowTags") && c["ShowTags"].is_boolean())
            v.ProfileConstraints.ShowTags = c["ShowTags"].get<bool>();
    }
}

}  // namespace Platform::Backend
