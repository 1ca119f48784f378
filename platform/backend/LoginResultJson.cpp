/*
 * Rebuilds backend records from the JSON that the to_json overloads in BackendTypes.cpp write.
 * Small typed getters do the checking and give a default for a member that is absent or of the
 * wrong type, so the record readers can stay plain lists of fields. LoginResultFromJson is the
 * strict one: it throws when the session data is incomplete, and it hands the sections of its
 * payload to the other readers.
 */
#include "platform/backend/LoginResultJson.h"

#include <stdexcept>

namespace Platform::Backend {

using json = nlohmann::json;

namespace {

// Checks is_object and contains before indexing, as operator[] on a const json requires. An absent
// text and an empty one look the same to the caller; OptText is for fields where that difference
// counts.
std::string Text(const json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}
std::optional<std::string> OptText(const json& j, const char* key) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return std::nullopt;
    return j[key].get<std::string>();
}
// Accepts integers only: 12 gives 12, while 12.0 or "12" gives 0.
int64_t Number(const json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int64_t>() : 0;
}
bool Flag(const json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_boolean() && j[key].get<bool>();
}
// Treats an explicit null like a missing member, matching how the writers express an optional that
// is not set.
bool Has(const json& j, const char* key) {
    return j.is_object() && j.contains(key) && !j[key].is_null();
}

// Keeps every key of the object, even when its entry is malformed; such an entry becomes a record
// with empty text and time 0.
UserDataMap DataMap(const json& j) {
    UserDataMap out;
    if (!j.is_object()) return out;
    for (auto it = j.begin(); it != j.end(); ++it)
        out[it.key()] = UserDataRecord{Text(*it, "Value"), Number(*it, "LastUpdated")};
    return out;
}

}  // namespace

// Throws std::runtime_error when the session is incomplete, so callers must be ready to catch it.
// Unknown members are ignored.
LoginResult LoginResultFromJson(const json& j) {
    LoginResult r;
    r.PlayFabId = Text(j, "PlayFabId");
    r.SessionTicket = Text(j, "SessionTicket");
    r.NewlyCreated = Flag(j, "NewlyCreated");
    r.LastLoginTimeMs = Number(j, "LastLoginTime");
    if (Has(j, "EntityToken")) {
        // The outer "EntityToken" is the record, the inner one the token text.
        const auto& e = j["EntityToken"];
        r.EntityToken.EntityToken = Text(e, "EntityToken");
        r.EntityToken.TokenExpirationMs = Number(e, "TokenExpiration");
        if (Has(e, "Entity")) {
            r.EntityToken.Entity.Id = Text(e["Entity"], "Id");
            r.EntityToken.Entity.Type = Text(e["Entity"], "Type");
        }
    }
    // Player id, session ticket, entity token and entity id are all required. The test runs before
    // the payload is read, so a result without a session costs no further parsing.
    if (r.PlayFabId.empty() || r.SessionTicket.empty() || r.EntityToken.EntityToken.empty() ||
        r.EntityToken.Entity.Id.empty())
        throw std::runtime_error("the login result has no complete session");
    // Each section that is absent or null leaves its optional unset, which differs from a section
    // that is present but empty: "UserData": {} gives a set, empty map.
    if (Has(j, "InfoResultPayload")) {
        const auto& p = j["InfoResultPayload"];
        auto& info = r.InfoResultPayload;
        if (Has(p, "AccountInfo")) info.AccountInfo = UserAccountInfoFromJson(p["AccountInfo"]);
        if (Has(p, "PlayerProfile")) info.PlayerProfile = PlayerProfileFromJson(p["PlayerProfile"]);
        if (Has(p, "PlayerStatistics")) info.PlayerStatistics = StatisticsFromJson(p["PlayerStatistics"]);
        // The extra object test is needed because TextMapFromJson answers an empty map for other
        // types, which would mark the title data as present.
        if (Has(p, "TitleData") && p["TitleData"].is_object())
            info.TitleData = TextMapFromJson(p["TitleData"]);
        if (Has(p, "UserReadOnlyData")) info.UserReadOnlyData = DataMap(p["UserReadOnlyData"]);
        if (Has(p, "UserData")) info.UserData = DataMap(p["UserData"]);
    }
    return r;
}

// Never rejects its input: an object is read by member, a bare string becomes the message with
// code 0 and no name, and other types give an empty error.
BackendError BackendErrorFromJson(const json& j) {
    BackendError e;
    if (j.is_object()) {
        e.Code = j.contains("Code") && j["Code"].is_number_integer() ? j["Code"].get<int>() : 0;
        e.ErrorName = Text(j, "Error");
        e.Message = Text(j, "ErrorMessage");
    } else if (j.is_string()) {
        e.Message = j.get<std::string>();
    }
    return e;
}

UserAccountInfo UserAccountInfoFromJson(const json& a) {
    UserAccountInfo acc;
    acc.PlayFabId = Text(a, "PlayFabId");
    acc.CreatedMs = Number(a, "Created");
    acc.TitleDisplayName = OptText(a, "TitleDisplayName");
    acc.LoginEmail = OptText(a, "LoginEmail");
    acc.ContactEmail = OptText(a, "ContactEmail");
    acc.ContactEmailVerificationStatus = Text(a, "ContactEmailVerificationStatus");
    acc.CustomId = OptText(a, "CustomId");
    acc.GoogleLinked = Flag(a, "GoogleLinked");
    acc.AppleLinked = Flag(a, "AppleLinked");
    acc.FacebookLinked = Flag(a, "FacebookLinked");
    return acc;
}

// A tag entry without a "TagValue" text still adds a tag, with an empty value, so the number of
// tags matches the array.
PlayerProfile PlayerProfileFromJson(const json& pp) {
    PlayerProfile profile;
    profile.PlayerId = Text(pp, "PlayerId");
    profile.TitleId = Text(pp, "TitleId");
    profile.DisplayName = OptText(pp, "DisplayName");
    if (Has(pp, "Tags") && pp["Tags"].is_array())
        for (const auto& t : pp["Tags"]) profile.Tags.push_back(TagModel{Text(t, "TagValue")});
    return profile;
}

// Makes the file-local DataMap available to callers that hold the map alone, outside a login
// result.
UserDataMap UserDataMapFromJson(const json& j) {
    return DataMap(j);
}

// Yields one entry per array element, in the same order, with defaults for unreadable members.
// Input that is not an array gives an empty list.
std::vector<StatisticValue> StatisticsFromJson(const json& j) {
    std::vector<StatisticValue> out;
    if (!j.is_array()) return out;
    for (const auto& s : j)
        out.push_back(StatisticValue{Text(s, "StatisticName"), static_cast<int32_t>(Number(s, "Value")),
                                     static_cast<uint32_t>(Number(s, "Version"))});
    return out;
}

// Keeps the order of the array and takes Position from the JSON instead of counting, so a page
// that starts at position 20 keeps its numbers.
std::vector<LeaderboardEntry> LeaderboardFromJson(const json& j) {
    std::vector<LeaderboardEntry> out;
    if (!j.is_array()) return out;
    for (const auto& e : j)
        out.push_back(LeaderboardEntry{Text(e, "PlayFabId"), OptText(e, "DisplayName"),
                                       static_cast<int32_t>(Number(e, "Position")),
                                       static_cast<int32_t>(Number(e, "StatValue"))});
    return out;
}

// Unlike DataMap, drops entries that are not strings: {"a": "1", "b": 2} gives only "a".
std::map<std::string, std::string> TextMapFromJson(const json& j) {
    std::map<std::string, std::string> data;
    if (!j.is_object()) return data;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it->is_string()) data[it.key()] = it->get<std::string>();
    return data;
}

FunctionResult FunctionResultFromJson(const json& j) {
    FunctionResult r;
    r.FunctionName = Text(j, "FunctionName");
    // The value is copied unchanged, whatever its JSON type; a missing member and an explicit null
    // both give null.
    r.Result = j.is_object() && j.contains("FunctionResult") ? j["FunctionResult"] : json(nullptr);
    r.ExecutionTimeMilliseconds = Number(j, "ExecutionTimeMilliseconds");
    if (Has(j, "Error")) {
        const auto& e = j["Error"];
        // Accepts a bare string as well as the {"Message": text} form. An error object without a
        // message still sets ErrorMessage, to an empty string, so test whether the optional is set
        // and not whether its text is empty.
        r.ErrorMessage = e.is_string() ? e.get<std::string>() : Text(e, "Message");
    }
    return r;
}

}  // namespace Platform::Backend
