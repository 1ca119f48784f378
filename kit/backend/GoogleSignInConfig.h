#pragma once
// The Google sign-in's configuration: the web client id the sign-in web service is asked with.
#include <string>

namespace Brisko::PlayFabAPI {

struct GoogleSignInConfig {
    static void ConfigWebClientId(std::string id) { _webClientId = std::move(id); }
    static const std::string& WebClientId() { return _webClientId; }

private:
    static inline std::string _webClientId;
};

}  // namespace Brisko::PlayFabAPI
