/*
 * Composes the request's full name once, at construction, and writes the base fields ahead of
 * those an overriding WriteJson adds.
 */
#include "kit/backend/APIRequest.h"

#include "kit/backend/JsonFields.h"

namespace Brisko::PlayFabAPI {

APIRequest::APIRequest(std::string_view name) {
    // Version "DEV" and name "SyncModelAzure" give "DEV_SyncModelAzure"; a later change of Version
    // does not rename requests already built.
    if (!Version.empty()) {
        APIName.reserve(Version.size() + 1 + name.size());
        APIName.append(Version).append("_").append(name);
    } else {
        APIName = std::string(name);
    }
}

void APIRequest::WriteJson(OrderedJson& j) const {
    j["APIName"] = APIName;
    Json::Write(j, "PLAYFAB_TEST", PLAYFAB_TEST);
}

OrderedJson APIRequest::ToJson() const {
    OrderedJson j = OrderedJson::object();
    WriteJson(j);
    return j;
}

}  // namespace Brisko::PlayFabAPI
