/*
 * Signs in with e-mail and password through the hosted backend, under the same time limit as the
 * custom-id logins.
 */
#include "game/account/EmailLoginUtils.h"

#include "game/account/CustomIdLoginUtils.h"
#include "game/account/LoginCompletion.h"
#include "kit/backend/APIManager.h"
#include "platform/backend/IHostedBackend.h"

namespace Orl {

using namespace Platform::Backend;
using Brisko::PlayFabAPI::APIManager;
using Platform::Async::Task;

// Takes no createAccount flag, unlike the custom-id and Apple logins, and has no link step to fall
// back on.
Task<LoginWithEmailPlayFabResponse> EmailLoginUtils::Login(std::string email, std::string pass,
                                                           CombinedInfoRequest infoParams) {
    auto backend = APIManager::SharedBackend();
    auto rec = co_await detail::RunBounded<LoginResult>(
        [&](ResultCallback<LoginResult> ok, ErrorCallback err) {
            if (!backend) throw std::runtime_error("no hosted backend");
            backend->LoginWithEmailAddress(email, pass, infoParams, std::move(ok), std::move(err));
        },
        CustomIdLoginUtils::kLoginTimeoutMs);
    // After a time-out both fields are empty.
    co_return LoginWithEmailPlayFabResponse{rec->error, rec->result};
}

Task<std::optional<LoginResult>> EmailLoginUtils::LoginEmail(std::string email, std::string pass,
                                                             CombinedInfoRequest infoParams) {
    auto r = co_await Login(std::move(email), std::move(pass), std::move(infoParams));
    // Drops the error, so a refused password and a time-out look the same to the caller; Login
    // tells them apart.
    co_return r.Result;
}

}  // namespace Orl
