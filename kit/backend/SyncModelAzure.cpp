/*
 * Adds the ticket and the changed models to the base request fields, and reads the server's copies
 * after the base has checked that the answer is an object.
 */
#include "kit/backend/SyncModelAzure.h"

#include "kit/backend/APIManager.h"
#include "kit/backend/JsonFields.h"

namespace Brisko::LocalPlayerData {

SyncModelAzureRequest::SyncModelAzureRequest(std::map<std::string, std::string> dctModels)
    : APIRequest("SyncModelAzure"),
      SessionTicket(PlayFabAPI::APIManager::SessionTicket()),
      DctLocalModels(std::move(dctModels)) {}

void SyncModelAzureRequest::WriteJson(PlayFabAPI::OrderedJson& j) const {
    APIRequest::WriteJson(j);
    j["SessionTicket"] = SessionTicket;
    // Starting from an explicit object makes an empty map go out as {} instead of null.
    auto models = PlayFabAPI::OrderedJson::object();
    // Each model stays a JSON string holding its text; it is not parsed into a nested object.
    for (const auto& [key, text] : DctLocalModels) models[key] = text;
    j["DctLocalModels"] = std::move(models);
}

void SyncModelAzureResponse::ReadJson(const nlohmann::json& j) {
    APIResponse::ReadJson(j);
    // An absent or null key leaves the map untouched, which is empty in a fresh response.
    PlayFabAPI::Json::Read(j, "DctUpdateModels", DctUpdateModels);
}

}  // namespace Brisko::LocalPlayerData
