/*
 * Writes the fields that wrapped requests add to their base, reads the grants out of their
 * answers, and keeps one process-wide copy of the payload secrets, loaded on demand.
 */
#include "kit/backend/APIManagerWrapper.h"

#include "kit/backend/JsonFields.h"
#include "platform/engine/Paths.h"

namespace Orl {

namespace PF = Brisko::PlayFabAPI;

namespace {
std::optional<Platform::Backend::PayloadSecrets>& Held() {
    static std::optional<Platform::Backend::PayloadSecrets> secrets;
    return secrets;
}
}  // namespace

// The ticket is copied here, so a request built before a sign-in keeps the ticket of that earlier
// moment.
APIRequestWrapper::APIRequestWrapper(std::string_view name, std::string modifyReason)
    : APIRequest(name),
      SessionTicket(PF::APIManager::SessionTicket()),
      ModifyReason(std::move(modifyReason)) {}

void APIRequestWrapper::WriteJson(PF::OrderedJson& j) const {
    APIRequest::WriteJson(j);
    j["SessionTicket"] = SessionTicket;
    j["ModifyReason"] = ModifyReason;
    // An unset EncryptData goes out as null, so the key is present in either case.
    PF::Json::Write(j, "EncryptData", EncryptData);
}

void APIResponseWrapper::ReadJson(const nlohmann::json& j) {
    APIResponse::ReadJson(j);
    PF::Json::ReadValue(j, "Modifiers", Modifiers);
}

const Platform::Backend::PayloadSecrets& APIManagerWrapper::Secrets() {
    auto& held = Held();
    // Loads only while nothing is held: secrets set beforehand keep the settings unread, and after
    // a reset the next call loads again.
    if (!held) held = Platform::Backend::BackendSettings::Load(Platform::Paths::DataDir()).Payload;
    return *held;
}

void APIManagerWrapper::SetSecrets(Platform::Backend::PayloadSecrets secrets) {
    Held() = std::move(secrets);
}

void APIManagerWrapper::ResetForTests() {
    Held().reset();
}

}  // namespace Orl
