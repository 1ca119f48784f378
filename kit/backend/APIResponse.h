#pragma once
// Base of every backend response record. Error is empty on success, else the failure text.
// A response type needs a public parameterless constructor: the client builds an empty one to
// carry a failure.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace Brisko::PlayFabAPI {

class APIResponse {
public:
    virtual ~APIResponse() = default;

    std::string Error;
    std::map<std::string, std::string> ApiLog;  // the server's log; the client never reads it

    bool HasError() const { return !Error.empty(); }
    // Reads the record's fields from a JSON object; throws on a value of the wrong type.
    virtual void ReadJson(const nlohmann::json& j);
};

}  // namespace Brisko::PlayFabAPI
