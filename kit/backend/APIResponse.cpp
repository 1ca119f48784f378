#include "kit/backend/APIResponse.h"

#include "kit/backend/JsonFields.h"

namespace Brisko::PlayFabAPI {

void APIResponse::ReadJson(const nlohmann::json& j) {
    Json::RequireObject(j);
    Json::Read(j, "Error", Error);
    // The server's log may carry numbers or records; they are kept as their JSON text.
    auto it = j.find("ApiLog");
    if (it != j.end() && it->is_object()) {
        ApiLog.clear();
        for (auto e = it->begin(); e != it->end(); ++e)
            ApiLog[e.key()] = e->is_string() ? e->get<std::string>() : e->dump();
    }
}

}  // namespace Brisko::PlayFabAPI
