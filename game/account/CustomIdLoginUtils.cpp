/*
 * Keeps the device's random custom id and signs in with custom ids through the hosted backend.
 * Login and Link each pass a callback call to RunBounded and turn its record into a return value.
 * LoginOrLink joins them, and GenCustomId supplies the id of the device's own account when the
 * given one is unknown.
 */
#include "game/account/CustomIdLoginUtils.h"

#include "game/account/LoginCompletion.h"
#include "kit/backend/APIManager.h"
#include "kit/backend/LocalAccount.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Guid.h"

namespace Orl {

using namespace Platform::Backend;
using Brisko::PlayFabAPI::APIManager;
using Brisko::PlayFabAPI::LocalAccount;
using Platform::Async::Task;

std::string CustomIdLoginUtils::GenCustomId() {
    auto id = LocalAccount::GetCustomId();
    return id.empty() ? GetRandomCustomId(false) : id;
}

std::string CustomIdLoginUtils::GetRandomCustomId(bool force) {
    auto id = Platform::PlayerPrefs::GetString(kRandomCustomIdKey);
    // An empty stored value counts as no id. With force a new id replaces the stored one, and the
    // old one is not kept here.
    if (!id.empty() && !force) return id;
    id = Platform::Guid::NewGuid();
    Platform::PlayerPrefs::SetString(kRandomCustomIdKey, id);
    // Saved before the id is returned, so that an account created with it can be found again after
    // a restart.
    Platform::PlayerPrefs::Save();
    return id;
}

void CustomIdLoginUtils::RemoveRandomCustomId() {
    Platform::PlayerPrefs::DeleteKey(kRandomCustomIdKey);
    // The key is left present but empty, which GetRandomCustomId reads as no id, so its next call
    // makes a new one.
    Platform::PlayerPrefs::SetString(kRandomCustomIdKey, "");
    Platform::PlayerPrefs::Save();
}

Task<LoginWithCustomIdPlayFabResponse> CustomIdLoginUtils::Login(std::string customId, bool createAccount,
                                                                 CombinedInfoRequest infoParams) {
    auto backend = APIManager::SharedBackend();
    auto rec = co_await detail::RunBounded<LoginResult>(
        [&](ResultCallback<LoginResult> ok, ErrorCallback err) {
            if (!backend) throw std::runtime_error("no hosted backend");
            backend->LoginWithCustomId(customId, createAccount, infoParams, std::move(ok), std::move(err));
        },
        kLoginTimeoutMs);
    // No answer in time leaves both fields empty, so a missing Error alone does not mean success.
    co_return LoginWithCustomIdPlayFabResponse{rec->error, rec->result};
}

Task<std::optional<BackendError>> CustomIdLoginUtils::Link(std::string customId) {
    auto backend = APIManager::SharedBackend();
    auto rec = co_await detail::RunBounded<Empty>(
        [&](ResultCallback<Empty> ok, ErrorCallback err) {
            if (!backend) throw std::runtime_error("no hosted backend");
            backend->LinkCustomId(customId, false, std::move(ok), std::move(err));
        },
        kLoginTimeoutMs);
    if (rec->error) co_return rec->error;
    // Without an answer the link did not happen: that must not read as success.
    if (!rec->result) co_return BackendError::Make(BackendErrorCode::Timeout, "Link custom id: no answer");
    co_return std::nullopt;
}

Task<std::optional<LoginResult>> CustomIdLoginUtils::LoginOrLink(std::string customId,
                                                                 CombinedInfoRequest infoParams,
                                                                 bool createAccount) {
    if (customId.empty()) co_return std::nullopt;
    // The flag can only be raised: true stays true, and false becomes true when no PlayFab id is
    // stored. A device that already has an account keeps false, so an unknown id leads to the link
    // branch instead of a second account.
    if (!createAccount) createAccount = LocalAccount::GetPlayFabId().empty();
    auto r = co_await Login(customId, createAccount, infoParams);
    if (r.Error && r.Error->Code == static_cast<int>(BackendErrorCode::AccountNotFound)) {
        auto r2 = co_await Login(GenCustomId(), true, infoParams);
        if (r2.Error) co_return std::nullopt;
        // Link attaches the id to whichever account is signed in, so it must follow the login
        // above. If it fails, that login's result is dropped.
        auto e = co_await Link(customId);
        if (e) co_return std::nullopt;
        co_return r2.Result;
    }
    // The error itself is not passed on; a caller that needs the reason has to use Login.
    co_return r.Result;
}

}  // namespace Orl
