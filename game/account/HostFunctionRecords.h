#pragma once
// Requests and responses of the game's own web functions, sent through
// APIManagerWrapper::CallAzureHost: each request carries the session ticket, each answer may
// carry grants in Modifiers. Own fields follow the base keys in the order declared.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/account/ILocalMailbox.h"
#include "kit/backend/APIManagerWrapper.h"
#include "kit/core/seams/Seam.h"

namespace Orl::AzureAPI {

using Brisko::PlayFabAPI::OrderedJson;

class MailGetRequest : public APIRequestWrapper {
public:
    MailGetRequest() : APIRequestWrapper("MailGet") {}
};
class MailGetResponse : public APIResponseWrapper {
public:
    std::optional<nlohmann::json> MailInventoryServerModel;  // the server's mail inventory
    void ReadJson(const nlohmann::json& j) override;
};

class MailClaimRewardRequest : public APIRequestWrapper {
public:
    // Claims every mail.
    MailClaimRewardRequest() : APIRequestWrapper("MailClaimReward"), ClaimAll(true) {}
    explicit MailClaimRewardRequest(std::string mailId)
        : APIRequestWrapper("MailClaimReward"), MailId(std::move(mailId)), ClaimAll(false) {}
    std::optional<std::string> MailId;
    bool ClaimAll = false;
    void WriteJson(OrderedJson& j) const override;
};
class MailClaimRewardResponse : public APIResponseWrapper {
public:
    std::string MailId;
    std::string Rewards;  // item-list text
    void ReadJson(const nlohmann::json& j) override;
};

class MailDeleteRequest : public APIRequestWrapper {
public:
    explicit MailDeleteRequest(std::string mailId)
        : APIRequestWrapper("MailDelete"), MailId(std::move(mailId)) {}
    bool DeleteAll = false;
    std::string MailId;
    void WriteJson(OrderedJson& j) const override;
};
class MailDeleteResponse : public APIResponseWrapper {
public:
    std::string MailId;
    void ReadJson(const nlohmann::json& j) override;
    // Marks the mail deleted in the local mail inventory.
    void UpdateClientData() const;
    static Dask::Core::Seam<ILocalMailbox> Mailbox;
};

class QUORPurchaseRequest : public APIRequestWrapper {
public:
    static constexpr const char* Function = "QUORPurchase";
    // The price travels only encrypted; the server prices by ProductId and checks the payload.
    QUORPurchaseRequest(float price, std::string productId);
    std::string ProductId;
    void WriteJson(OrderedJson& j) const override;
};
class QUORPurchaseResponse : public APIResponseWrapper {
public:
    bool Success = false;
    void ReadJson(const nlohmann::json& j) override;
};

class ToolSendMailToPlayerAzureRequest : public APIRequestWrapper {
public:
    ToolSendMailToPlayerAzureRequest() : APIRequestWrapper("Mail_ToolSendMailToPlayer") {}
};
class ToolSendMailToPlayerAzureResponse : public APIResponseWrapper {};

}  // namespace Orl::AzureAPI
