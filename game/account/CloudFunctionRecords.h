#pragma once
// Requests and responses of the hosted backend's cloud functions (account deletion and restore,
// the wallet and partner-quest functions). Sent with APIManager::CallFunction; they carry no
// ticket of their own, the backend knows the signed-in player. Own fields follow the base keys in
// the order declared.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "kit/backend/APIRequest.h"
#include "kit/backend/APIResponse.h"

namespace Orl {

// One partner quest's progress, as the wallet feature keeps it.
struct QuilloQuestProgress {
    int ID = 0;
    int Progress = 0;
    bool Claim = false;
};
void to_json(nlohmann::json& j, const QuilloQuestProgress& v);
void to_json(nlohmann::ordered_json& j, const QuilloQuestProgress& v);
void from_json(const nlohmann::json& j, QuilloQuestProgress& v);

}  // namespace Orl

namespace Orl::PlayFabAPI {

using Brisko::PlayFabAPI::APIRequest;
using Brisko::PlayFabAPI::APIResponse;
using Brisko::PlayFabAPI::OrderedJson;

class DeleteAccountRequest : public APIRequest {
public:
    DeleteAccountRequest() : APIRequest("DeleteAccount") {}
};
class DeleteAccountResponse : public APIResponse {};

class RestoreAccountRequest : public APIRequest {
public:
    explicit RestoreAccountRequest(std::string playFabId)
        : APIRequest("RestoreAccount"), PlayFabId(std::move(playFabId)) {}
    std::string PlayFabId;
    void WriteJson(OrderedJson& j) const override;
};
class RestoreAccountResponse : public APIResponse {};

class SEIInternalWalletInfoRequest : public APIRequest {
public:
    SEIInternalWalletInfoRequest() : APIRequest("SEIInternalWalletInfo") {}
};
class SEIInternalWalletInfoResponse : public APIResponse {
public:
    std::optional<nlohmann::json> SEIWalletData;  // the wallet feature's account record
    void ReadJson(const nlohmann::json& j) override;
};

class GetAccountEmailInfoRequest : public APIRequest {
public:
    GetAccountEmailInfoRequest() : APIRequest("GetAccountEmailInfo") {}
};
class GetAccountEmailInfoResponse : public APIResponse {
public:
    std::string ContactEmail;
    std::string LoginEmail;
    std::string VerificationStatus;  // "Confirmed" marks a verified contact address
    void ReadJson(const nlohmann::json& j) override;
};

class SEIDummyTransactionRequest : public APIRequest {
public:
    explicit SEIDummyTransactionRequest(std::string eventName)
        : APIRequest("SEIDummyTransaction"), EventName(std::move(eventName)) {}
    std::string EventName;
    void WriteJson(OrderedJson& j) const override;
};
class SEIDummyTransactionResponse : public APIResponse {
public:
    bool Completed = false;
    void ReadJson(const nlohmann::json& j) override;
};

class SEIQuestCompleteRequest : public APIRequest {
public:
    // Keeps its own copy of the list.
    explicit SEIQuestCompleteRequest(const std::vector<QuilloQuestProgress>& progressList)
        : APIRequest("SEIQuestComplete"), ProgressList(progressList) {}
    std::vector<QuilloQuestProgress> ProgressList;
    void WriteJson(OrderedJson& j) const override;
};
class SEIQuestCompleteResponse : public APIResponse {
public:
    std::optional<nlohmann::json> SEIWalletData;
    std::vector<int> TotalQuestComplete;
    void ReadJson(const nlohmann::json& j) override;
};

class SEIRefferalConfirmRequest : public APIRequest {
public:
    explicit SEIRefferalConfirmRequest(std::string refCode)
        : APIRequest("SEIReferralConfirm"), ReferralCode(std::move(refCode)) {}
    std::string ReferralCode;
    void WriteJson(OrderedJson& j) const override;
};
class SEIRefferalConfirmResponse : public APIResponse {
public:
    std::string ErrorKey;  // a text-table key: a refusal when not empty
    std::optional<nlohmann::json> SEIWalletData;
    void ReadJson(const nlohmann::json& j) override;
};

}  // namespace Orl::PlayFabAPI
