#pragma once
// Sign-in with a custom id as awaitable operations over the hosted backend's callback calls. A
// login ends when the backend answers or after 5 s, whichever is first; a late answer changes
// nothing. A backend call that fails outright or a cancelled wait ends it with no result too.
// The device's own random custom id lives under "RandomCustomId" in the key-value store.
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"

namespace Orl {

struct LoginWithCustomIdPlayFabResponse {
    std::optional<Platform::Backend::BackendError> Error;
    std::optional<Platform::Backend::LoginResult> Result;
};

class CustomIdLoginUtils {
public:
    static constexpr const char* kRandomCustomIdKey = "RandomCustomId";
    static constexpr int kLoginTimeoutMs = 5000;

    // The stored account's custom id when it has one, else the device's random one.
    static std::string GenCustomId();
    static std::string GetRandomCustomId(bool force);
    static void RemoveRandomCustomId();

    static Platform::Async::Task<LoginWithCustomIdPlayFabResponse> Login(
        std::string customId, bool createAccount, Platform::Backend::CombinedInfoRequest infoParams);
    // None when the link succeeded. Bounded like a login: no answer in 5 s is a time-out error.
    static Platform::Async::Task<std::optional<Platform::Backend::BackendError>> Link(std::string customId);
    // Signs in to the account of the custom id, or, when none has it, to the device's own account
    // and attaches the id to it. None on any failure.
    static Platform::Async::Task<std::optional<Platform::Backend::LoginResult>> LoginOrLink(
        std::string customId, Platform::Backend::CombinedInfoRequest infoParams, bool createAccount);
};

}  // namespace Orl
