/*
 * Converts the cloud-function records to and from JSON. A request's WriteJson lets the base class
 * write its keys first and then adds its own, and a response's ReadJson lets the base read before
 * it picks out its own fields. Records without fields of their own need no code here.
 */
#include "game/account/CloudFunctionRecords.h"

#include "kit/backend/JsonFields.h"

namespace Orl {

void to_json(nlohmann::json& j, const QuilloQuestProgress& v) {
    j = nlohmann::json{{"ID", v.ID}, {"Progress", v.Progress}, {"Claim", v.Claim}};
}
// Needed beside the overload above because SEIQuestCompleteRequest pushes its entries into an
// ordered array, where keys keep the order written here: ID, Progress, Claim.
void to_json(nlohmann::ordered_json& j, const QuilloQuestProgress& v) {
    j = nlohmann::ordered_json{{"ID", v.ID}, {"Progress", v.Progress}, {"Claim", v.Claim}};
}
void from_json(const nlohmann::json& j, QuilloQuestProgress& v) {
    // Comes first so that the shape is checked before any field is looked up.
    Brisko::PlayFabAPI::Json::RequireObject(j);
    Brisko::PlayFabAPI::Json::Read(j, "ID", v.ID);
    Brisko::PlayFabAPI::Json::Read(j, "Progress", v.Progress);
    Brisko::PlayFabAPI::Json::Read(j, "Claim", v.Claim);
}

}  // namespace Orl

namespace Orl::PlayFabAPI {

namespace J = Brisko::PlayFabAPI::Json;

void RestoreAccountRequest::WriteJson(OrderedJson& j) const {
    APIRequest::WriteJson(j);
    j["PlayFabId"] = PlayFabId;
}

void SEIInternalWalletInfoResponse::ReadJson(const nlohmann::json& j) {
    APIResponse::ReadJson(j);
    // Held as raw JSON, so the layout of the wallet record is left to the code that uses it.
    J::ReadValue(j, "SEIWalletData", SEIWalletData);
}

void GetAccountEmailInfoResponse::ReadJson(const nlohmann::json& j) {
    APIResponse::ReadJson(j);
    J::Read(j, "ContactEmail", ContactEmail);
    J::Read(j, "LoginEmail", LoginEmail);
    J::Read(j, "VerificationStatus", VerificationStatus);
}

void SEIDummyTransactionRequest::WriteJson(OrderedJson& j) const {
    APIRequest::WriteJson(j);
    j["EventName"] = EventName;
}

void SEIDummyTransactionResponse::ReadJson(const nlohmann::json& j) {
    APIResponse::ReadJson(j);
    J::Read(j, "Completed", Completed);
}

void SEIQuestCompleteRequest::WriteJson(OrderedJson& j) const {
    APIRequest::WriteJson(j);
    // Started as an explicit array so that an empty ProgressList is sent as [] and not as null;
    // two quests give an array of two objects.
    auto list = OrderedJson::array();
    for (const auto& p : ProgressList) list.push_back(p);
    j["ProgressList"] = std::move(list);
}

void SEIQuestCompleteResponse::ReadJson(const nlohmann::json& j) {
    APIResponse::ReadJson(j);
    J::ReadValue(j, "SEIWalletData", SEIWalletData);
    J::Read(j, "TotalQuestComplete", TotalQuestComplete);
}

void SEIRefferalConfirmRequest::WriteJson(OrderedJson& j) const {
    APIRequest::WriteJson(j);
    j["ReferralCode"] = ReferralCode;
}

void SEIRefferalConfirmResponse::ReadJson(const nlohmann::json& j) {
    APIResponse::ReadJson(j);
    // The wallet data is read whether or not ErrorKey is set, so callers must look at ErrorKey
    // themselves.
    J::Read(j, "ErrorKey", ErrorKey);
    J::ReadValue(j, "SEIWalletData", SEIWalletData);
}

}  // namespace Orl::PlayFabAPI
