#pragma once
// The records of the model sync: the changed models as JSON texts by key, and the server's newer
// copies (JSON objects) by key in the answer.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "kit/backend/APIRequest.h"
#include "kit/backend/APIResponse.h"

namespace Brisko::LocalPlayerData {

class SyncModelAzureRequest : public PlayFabAPI::APIRequest {
public:
    explicit SyncModelAzureRequest(std::map<std::string, std::string> dctModels);
    std::string SessionTicket;  // never log it
    std::map<std::string, std::string> DctLocalModels;
    void WriteJson(PlayFabAPI::OrderedJson& j) const override;
};

class SyncModelAzureResponse : public PlayFabAPI::APIResponse {
public:
    std::map<std::string, nlohmann::json> DctUpdateModels;
    void ReadJson(const nlohmann::json& j) override;
};

}  // namespace Brisko::LocalPlayerData
