#pragma once
// The backend client. Two roads to a server function by name, each yielding a typed response:
//  - CallAzureHost: a JSON POST of the request to the host table's address for its APIName
//    (the game's own web functions), 3 s time-out unless another is asked;
//  - CallFunction: a cloud function of the hosted backend, run with the request as parameter.
// Neither throws for a server, transport or parse failure: the response comes back with Error
// set. It also keeps the login data of the signed-in account; an empty CurrentPlayFabId means
// nobody is signed in. Main thread only. Bodies, the session ticket and passwords are never logged.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "kit/backend/APIRequest.h"
#include "kit/backend/APIResponse.h"
#include "kit/backend/AzureHostVersion.h"
#include "kit/core/Log.h"
#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"
#include "platform/text/BoundedJson.h"

namespace Platform {
class HttpClient;
namespace Backend {
class IHostedBackend;
}
}  // namespace Platform

namespace Brisko::PlayFabAPI {

// The loading overlay's looks.
enum class LoadingOption : int { Empty = 0, LoadingIcon = 1, LoadingProcess = 2 };

// What the client needs of the loading overlay; unset hooks mean there is no overlay.
struct LoadingOverlayHooks {
    std::function<void(LoadingOption)> Show;
    std::function<void()> Hide;
};

// What came back from one road, before it is read as a record.
struct RawAnswer {
    bool ok = false;                  // the answer arrived and may be read
    std::string error;                // when not ok: the Error text
    std::optional<std::string> text;  // when ok: the body or the result value, none when missing
    std::string missingSuffix;        // appended to "No response " when the text is missing
    bool logged = false;              // the failure has been logged already
};

class APIManager {
public:
    static constexpr int _timeout = 3;
    // A cloud function has no time-out of its own; a backend that never answers still must not
    // hold the caller (and the overlay) for ever.
    static constexpr int kCloudFunctionLimitSeconds = 30;

    // The host table in use; set once at start-up.
    static inline std::shared_ptr<const BaseAzureHostVersion> AzureHost;

    static void SetLoginData(std::string playFabId, std::string sessionTicket,
                             Platform::Backend::LoginResult loginResult);
    static const std::string& CurrentPlayFabId();
    // Never log it.
    static const std::string& SessionTicket();
    static const std::optional<Platform::Backend::LoginResult>& GetLoginResult();

    // The platform the calls travel over. Defaults: the shared HTTP client (polled by the frame
    // loop) and no hosted backend until one is set.
    static void SetHttpClient(Platform::HttpClient* client);
    static Platform::HttpClient& Http();
    static void SetBackend(std::shared_ptr<Platform::Backend::IHostedBackend> backend);
    static Platform::Backend::IHostedBackend* Backend();
    static std::shared_ptr<Platform::Backend::IHostedBackend> SharedBackend();
    static inline LoadingOverlayHooks LoadingOverlay;

    // customTimeout in whole seconds; 0 gives the default of 3.
    template <class T>
    static Platform::Async::Task<T> CallAzureHost(const APIRequest& request, bool showLoading = false,
                                                  LoadingOption loadingOpt = LoadingOption::Empty,
                                                  int customTimeout = 0) {
        static_assert(std::is_base_of_v<APIResponse, T> && std::is_default_constructible_v<T>);
        return Finish<T>(
            request.APIName, false,
            PostToHost(request.APIName, request.ToJsonText(), showLoading, loadingOpt, customTimeout));
    }

    template <class T>
    static Platform::Async::Task<T> CallFunction(const APIRequest& request, bool showLoading = false,
                                                 LoadingOption loadingOpt = LoadingOption::Empty) {
        static_assert(std::is_base_of_v<APIResponse, T> && std::is_default_constructible_v<T>);
        return Finish<T>(request.APIName, true,
                         RunCloudFunction(request.APIName, nlohmann::json::parse(request.ToJsonText()),
                                          showLoading, loadingOpt));
    }

    // Reads a record from the text of an answer; a failure leaves a fresh record with Error set.
    template <class T>
    static T Read(const RawAnswer& raw) {
        T result;
        if (!raw.ok) {
            result.Error = raw.error;
            return result;
        }
        if (!raw.text || IsNothing(*raw.text)) {
            result.Error = "No response " + raw.missingSuffix;
            return result;
        }
        try {
            result.ReadJson(Platform::BoundedJson::ParseOrThrow(*raw.text));
        } catch (const std::exception& e) {
            T failed;  // no half-read fields
            failed.Error = e.what();
            return failed;
        }
        return result;
    }

    // Empties the login data and the settings (tests).
    static void ResetForTests();

private:
    static Platform::Async::Task<RawAnswer> PostToHost(std::string name, std::string body, bool showLoading,
                                                       LoadingOption opt, int customTimeout);
    static Platform::Async::Task<RawAnswer> RunCloudFunction(std::string name, nlohmann::json argument,
                                                             bool showLoading, LoadingOption opt);
    static bool IsNothing(const std::string& text);

    template <class T>
    static Platform::Async::Task<T> Finish(std::string name, bool cloud,
                                           Platform::Async::Task<RawAnswer> pending) {
        RawAnswer raw = co_await pending;
        T result = Read<T>(raw);
        if (!result.Error.empty() && !raw.logged) {
            if (cloud)
                Game::Log::Error(result.Error);
            else
                Game::Log::Error(name + ":   " + result.Error);
        }
        co_return result;
    }
};

}  // namespace Brisko::PlayFabAPI
