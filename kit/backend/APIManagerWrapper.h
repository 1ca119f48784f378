#pragma once
// The game's road to its own web functions: every wrapped call carries the signed-in player's
// session ticket, blocks input while it runs, hands the grants of every answer (failures
// included) to the save owner and may show its error as an alert. It also turns values into the
// encrypted payload texts some requests carry instead of clear values.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "kit/backend/APIManager.h"
#include "kit/core/Log.h"
#include "kit/core/seams/Seam.h"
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

// Who applies the grants of every answer: its Modifiers (none in failures) and the reason.
class IGrantReceiver : public Dask::Core::SeamImplementation {
public:
    virtual void ApplyModifiers(const std::optional<nlohmann::json>& modifiers,
                                const std::string& reason) = 0;
};

// Stands in for the save owner until the game wires it: grants are dropped.
class DroppedGrants final : public IGrantReceiver {
public:
    void ApplyModifiers(const std::optional<nlohmann::json>&, const std::string&) override {}
    std::string_view ImplementationName() const override { return "DroppedGrants"; }
    bool IsStandIn() const override { return true; }
};

// What the player sees of a wrapped call: the full-screen input blocker while it runs, and its
// error as an alert.
class ICallFeedback : public Dask::Core::SeamImplementation {
public:
    virtual void ShowInputBlocker() = 0;
    virtual void HideInputBlocker() = 0;
    virtual void ShowErrorAlert(const std::string& message) = 0;
};

// Stands in for the game's UI until the game wires it: calls run unseen, errors are only logged.
class UnseenCalls final : public ICallFeedback {
public:
    void ShowInputBlocker() override {}
    void HideInputBlocker() override {}
    void ShowErrorAlert(const std::string&) override {}
    std::string_view ImplementationName() const override { return "UnseenCalls"; }
    bool IsStandIn() const override { return true; }
};

class APIManagerWrapper {
public:
    static inline Dask::Core::Seam<IGrantReceiver> Grants{"APIManagerWrapper::Grants",
                                                          [] { return std::make_shared<DroppedGrants>(); }};
    static inline Dask::Core::Seam<ICallFeedback> Feedback{"APIManagerWrapper::Feedback",
                                                           [] { return std::make_shared<UnseenCalls>(); }};

    template <class T>
    static Platform::Async::Task<T> CallAzureHost(const APIRequestWrapper& request, bool showLoading,
                                                  bool showError) {
        static_assert(std::is_base_of_v<APIResponseWrapper, T>);
        if (showLoading) Feedback->ShowInputBlocker();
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
        Grants->ApplyModifiers(answer.Modifiers, reason);
        if (showLoading) Feedback->HideInputBlocker();
        if (showError && !answer.Error.empty()) {
            Game::Log::Error(answer.Error);
            Feedback->ShowErrorAlert(answer.Error);
        }
        co_return answer;
    }
};

}  // namespace Orl
