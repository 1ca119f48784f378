#pragma once
// Reading back the published JSON form of a login result and of an error record, as a sign-in web
// service or the backend's HTTP API sends them. A login result without its session (ticket, player id, entity
// token with its entity) is refused with an exception: half a session must not be adopted.
#include <nlohmann/json.hpp>

#include "platform/backend/BackendTypes.h"

namespace Platform::Backend {

LoginResult LoginResultFromJson(const nlohmann::json& j);
BackendError BackendErrorFromJson(const nlohmann::json& j);

// The other records in their published JSON forms (the to_json of BackendTypes.h read back).
// Missing or mistyped fields read as empty.
UserAccountInfo UserAccountInfoFromJson(const nlohmann::json& j);
PlayerProfile PlayerProfileFromJson(const nlohmann::json& j);
UserDataMap UserDataMapFromJson(const nlohmann::json& j);
std::vector<StatisticValue> StatisticsFromJson(const nlohmann::json& j);
std::vector<LeaderboardEntry> LeaderboardFromJson(const nlohmann::json& j);
std::map<std::string, std::string> TextMapFromJson(const nlohmann::json& j);
FunctionResult FunctionResultFromJson(const nlohmann::json& j);

}  // namespace Platform::Backend
