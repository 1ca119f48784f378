#include "app/AppWiring.h"

#include "game/account/FacebookSignInUtils.h"
#include "game/account/GoogleSignInUtils.h"
#include "kit/backend/APIManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/identity/DesktopOAuthProvider.h"
#include "platform/services/FeedbackForm.h"
#include "platform/services/UrlOpener.h"
#include "server/GameFunctions.h"
#include "server/backend/BackendServices.h"
#include "server/backend/EmbeddedBackend.h"
#include "server/backend/IdTokenVerifier.h"
#include "server/backend/SignInService.h"

namespace App {

namespace {

// The embedded backend's servers run this game's web functions.
class GameServerSetup final : public Server::Backend::IServerSetup {
public:
    void Apply(Server::Backend::BackendServer& server) override {
        Server::GameFunctions::Register(server);
        // No identity reaches an account unverified: without a configured key set a provider's
        // tokens are refused.
        Server::Backend::InstallIdentityVerifiers(
            server, Platform::Identity::IdentitySettings::Load(Platform::Paths::DataDir()));
    }
};

}  // namespace

void WireGameAndServer() {
    Server::Backend::EmbeddedBackend::SetDefaultServerSetup(std::make_shared<GameServerSetup>());
    // Links in texts open in the system's browser; written feedback waits in the outbox, as no
    // feedback service exists for a desktop build.
    Platform::UrlOpener::SetLauncher(std::make_shared<Platform::SystemUrlLauncher>());
    Platform::FeedbackForm::SetSender(std::make_shared<Platform::OutboxFeedbackSender>());
    // Components register themselves with REGISTER_COMPONENT in their own .cpp (the libraries
    // are linked whole), so nothing else needs to run here yet.
}

SignInWiring::~SignInWiring() {
    Orl::GoogleSignInUtils::SetProvider(nullptr);
    Orl::FacebookSignInUtils::SetProvider(nullptr);
    if (Service) Service->Stop();
}

std::unique_ptr<SignInWiring> StartSignIn(const Platform::Identity::IdentitySettings& settings,
                                          Platform::Identity::DesktopOAuthProvider::BrowserOpener browser) {
    auto wiring = std::make_unique<SignInWiring>();
    auto* embedded = Server::Backend::BackendServices::Backend();
    const auto shared = Server::Backend::BackendServices::SharedServerUrl();
    if (settings.SignInServiceUrl.empty() && !shared.empty()) {
        // A shared server serves the sign-in service on the same address as the backend.
        Orl::GoogleSignInUtils::ConfigService(shared, "", "");
    } else if (settings.SignInServiceUrl.empty() && embedded) {
        wiring->Service = std::make_unique<Server::Backend::SignInService>(embedded->SharedServer());
        if (wiring->Service->Start(0)) {
            Orl::GoogleSignInUtils::ConfigService(wiring->Service->BaseUrl(), "", "");
        } else {
            Platform::Debug::LogError("[SignIn] the Google sign-in service could not start on loopback");
        }
    } else {
        Orl::GoogleSignInUtils::ConfigService(settings.SignInServiceUrl, settings.LoginFunctionKey,
                                              settings.LinkFunctionKey);
    }
    // The providers send over the backend client's HTTP client, which the frame loop polls.
    auto http = []() -> Platform::HttpClient& { return Brisko::PlayFabAPI::APIManager::Http(); };
    if (!settings.Google.ClientId.empty())
        Orl::GoogleSignInUtils::ConfigWebClientId(settings.Google.ClientId);
    Orl::GoogleSignInUtils::SetProvider(
        std::make_shared<Platform::Identity::DesktopOAuthProvider>("Google", settings.Google, browser, http));
    Orl::FacebookSignInUtils::SetProvider(std::make_shared<Platform::Identity::DesktopOAuthProvider>(
        "Facebook", settings.Facebook, browser, http));
    return wiring;
}

std::unique_ptr<SignInWiring> StartSignIn() {
    return StartSignIn(Platform::Identity::IdentitySettings::Load(Platform::Paths::DataDir()));
}

}  // namespace App
