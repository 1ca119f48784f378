#pragma once
// Reading back the published JSON form of a login result and of an error record, as a sign-in web
// service sends them. A login result without its session (ticket, player id, entity token with
// its entity) is refused with an exception: half a session must not be adopted.
#include <nlohmann/json.hpp>

#include "platform/backend/BackendTypes.h"

namespace Platform::Backend {

LoginResult LoginResultFromJson(const nlohmann::json& j);
BackendError BackendErrorFromJson(const nlohmann::json& j);

}  // namespace Platform::Backend
