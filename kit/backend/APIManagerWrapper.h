#pragma once
// The game's road to its own web functions: every wrapped call carries the signed-in player's
// session ticket, blocks input while it runs, hands the grants of every answer (failures
// included) to the save owner and may show its error as an alert. It also turns values into the
// encrypted payload texts some requests carry instead of clear values.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "kit/backend/APIManager.h"
#include "kit/core/Log.h"
#include "kit/crypto/CryptoUtils.h"
#include "platform/backend/BackendSettings.h"

namespace Orl {

class APIRequestWrapper : public Brisko::PlayFabAPI::APIRequest {
public:
    APIRequestWrapper(std::string_view name, std::string modifyReason = {});

    std::string SessionTicket;  // never log it
    std::string ModifyReason;
    std::optional<std::string> EncryptData;

    void WriteJson(Brisko::PlayFabAPI::OrderedJson& j) const override;
};

class APIResponseWrapper : public Brisko::PlayFabAPI::APIResponse {
public:
    // The server's grants; none when it sent none and in every failure record.
    std::optional<nlohmann::json> Modifiers;

    void ReadJson(const nlohmann::json& j) override;
};

class APIManagerWrapper {
public:
    // The save owner's grant application: the answer's Modifiers (none in failures) and the reason.
    static inline std::function<void(const std::optional<nlohmann::json>& modifiers,
                                     const std::string& reason)>
        UpdateModifiers;
    // The UI's full-screen input blocker (shown without its loading icon) and its error alert.
    static inline std::function<void()> ShowInputBlocker;
    static inline std::function<void()> HideInputBlocker;
    static inline std::function<void(const std::string& message)> ShowErrorAlert;

    template <class T>
    static Platform::Async::Task<T> CallAzureHost(const APIRequestWrapper& request, bool showLoading,
                                                  bool showError) {
        static_assert(std::is_base_of_v<APIResponseWrapper, T>);
        if (showLoading && ShowInputBlocker) ShowInputBlocker();
        auto pending = Brisko::PlayFabAPI::APIManager::CallAzureHost<T>(
            request, true, Brisko::PlayFabAPI::LoadingOption::LoadingIcon);
        return Complete<T>(std::move(pending),
                           request.ModifyReason.empty() ? request.APIName : request.ModifyReason, showLoading,
                           showError);
    }

    // The Base64 text of the value's JSON, AES-encrypted with the shared payload key and IV.
    // Throws when the payload secrets are unusable.
    template <class V>
    static std::string CreateEncryptData(const V& value) {
        const std::string text = nlohmann::json(value).dump();
        // The clear value is what the encryption hides: log only its size.
        Game::Log::Info("data (" + std::to_string(text.size()) + " bytes)");
        const auto& s = Secrets();
        return Brisko::Crypto::CryptoUtils::EncryptString(s.Key, s.Iv, text);
    }

    // The payload key and IV: the backend settings of the data directory (file, environment, or
    // the values generated once per install), read on first use. Never log them.
    static const Platform::Backend::PayloadSecrets& Secrets();
    static void SetSecrets(Platform::Backend::PayloadSecrets secrets);

    static void ResetForTests();

private:
    template <class T>
    static Platform::Async::Task<T> Complete(Platform::Async::Task<T> pending, std::string reason,
                                             bool showLoading, bool showError) {
        T answer = co_await pending;
        if (UpdateModifiers) UpdateModifiers(answer.Modifiers, reason);
        if (showLoading && HideInputBlocker) HideInputBlocker();
        if (showError && !answer.Error.empty()) {
            Game::Log::Error(answer.Error);
            if (ShowErrorAlert) ShowErrorAlert(answer.Error);
        }
        co_return answer;
    }
};

}  // namespace Orl
