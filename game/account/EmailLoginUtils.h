#pragma once
// Sign-in with e-mail and password as an awaitable operation, ending after 5 s without an answer.
// The password goes to the backend only; it is never logged.
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"

namespace Orl {

struct LoginWithEmailPlayFabResponse {
    std::optional<Platform::Backend::BackendError> Error;
    std::optional<Platform::Backend::LoginResult> Result;
};

class EmailLoginUtils {
public:
    static Platform::Async::Task<LoginWithEmailPlayFabResponse> Login(
        std::string email, std::string pass, Platform::Backend::CombinedInfoRequest infoParams);
    // The login result, none after an error or the time-out.
    static Platform::Async::Task<std::optional<Platform::Backend::LoginResult>> LoginEmail(
        std::string email, std::string pass, Platform::Backend::CombinedInfoRequest infoParams);
};

}  // namespace Orl
