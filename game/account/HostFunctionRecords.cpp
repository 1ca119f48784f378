/*
 * Moves the mail and purchase records of the web functions to and from JSON. Each WriteJson and
 * ReadJson calls its base class first and then handles its own fields; a deleted mail's id is also
 * passed on to the local mailbox.
 */
#include "game/account/HostFunctionRecords.h"

#include "game/account/PlayerMailbox.h"
#include "kit/backend/JsonFields.h"

namespace Orl::AzureAPI {

namespace J = Brisko::PlayFabAPI::Json;

// UpdateClientData knows the mailbox only as ILocalMailbox; PlayerMailbox is named here, which
// keeps it out of the header.
Dask::Core::Seam<ILocalMailbox> MailDeleteResponse::Mailbox{"MailDeleteResponse::Mailbox",
                                                            [] { return std::make_shared<PlayerMailbox>(); }};

void MailGetResponse::ReadJson(const nlohmann::json& j) {
    APIResponseWrapper::ReadJson(j);
    J::ReadValue(j, "MailInventoryServerModel", MailInventoryServerModel);
}

void MailClaimRewardRequest::WriteJson(OrderedJson& j) const {
    APIRequestWrapper::WriteJson(j);
    J::Write(j, "MailId", MailId);
    j["ClaimAll"] = ClaimAll;
}

void MailClaimRewardResponse::ReadJson(const nlohmann::json& j) {
    APIResponseWrapper::ReadJson(j);
    J::Read(j, "MailId", MailId);
    J::Read(j, "Rewards", Rewards);
}

void MailDeleteRequest::WriteJson(OrderedJson& j) const {
    APIRequestWrapper::WriteJson(j);
    // OrderedJson keeps insertion order, so the order of these two lines is the order in the
    // request body.
    j["DeleteAll"] = DeleteAll;
    j["MailId"] = MailId;
}

void MailDeleteResponse::ReadJson(const nlohmann::json& j) {
    APIResponseWrapper::ReadJson(j);
    J::Read(j, "MailId", MailId);
}

// Call it after ReadJson, which fills MailId; before that the id is empty.
void MailDeleteResponse::UpdateClientData() const {
    Mailbox->DeleteLocalMail(MailId);
}

QUORPurchaseRequest::QUORPurchaseRequest(float price, std::string productId)
    : APIRequestWrapper(Function), ProductId(std::move(productId)) {
    // The price is not kept in a field, so the encrypted payload has to be made here, while the
    // price is at hand.
    EncryptData = APIManagerWrapper::CreateEncryptData(price);
}

void QUORPurchaseRequest::WriteJson(OrderedJson& j) const {
    APIRequestWrapper::WriteJson(j);
    j["ProductId"] = ProductId;
}

void QUORPurchaseResponse::ReadJson(const nlohmann::json& j) {
    APIResponseWrapper::ReadJson(j);
    J::Read(j, "Success", Success);
}

}  // namespace Orl::AzureAPI
