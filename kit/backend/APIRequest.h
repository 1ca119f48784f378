#pragma once
// Base of every backend request record. Its JSON form is one object whose keys are the record's
// fields, bases first, in declaration order; a derived record appends its own in WriteJson.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Brisko::PlayFabAPI {

using OrderedJson = nlohmann::ordered_json;

class APIRequest {
public:
    // The host-version prefix ("DEV", "PROD1", "PROD2"); empty until the save owner sets it.
    static inline std::string Version;

    // APIName becomes "<Version>_<name>" when Version is set, else the name unchanged.
    explicit APIRequest(std::string_view name);
    virtual ~APIRequest() = default;

    std::string APIName;
    std::optional<std::string> PLAYFAB_TEST;  // always null in this client

    virtual void WriteJson(OrderedJson& j) const;
    OrderedJson ToJson() const;
    std::string ToJsonText() const { return ToJson().dump(); }
};

}  // namespace Brisko::PlayFabAPI
