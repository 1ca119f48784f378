#pragma once
// What only the app may join together: the game's server functions into the embedded backend
// that the server's backend services open, the identity verifiers of the backend settings, the
// platform's link opener and feedback sender, and the components that need code to run before a
// scene names them. Called once at start-up, before the first scene loads; tests that boot the
// backend the app's way call it too. (The kit's seams are wired by the game's start.)
#include <memory>

#include "platform/identity/DesktopOAuthProvider.h"
#include "platform/identity/IdentitySettings.h"

namespace Server::Backend {
class SignInService;
}

namespace App {

void WireGameAndServer();

// The sign-in road of a running backend: the Google sign-in web service (the embedded one on
// loopback unless the settings name a remote one) and the identity providers of the settings.
// Undone when the returned object goes.
class SignInWiring {
public:
    ~SignInWiring();
    std::unique_ptr<Server::Backend::SignInService> Service;
};

// Call after BackendServices::Start. Without settings the providers report themselves
// unavailable with a clear message. The browser is the system's unless one is given (tests).
std::unique_ptr<SignInWiring> StartSignIn(
    const Platform::Identity::IdentitySettings& settings,
    Platform::Identity::DesktopOAuthProvider::BrowserOpener browser = {});
std::unique_ptr<SignInWiring> StartSignIn();

}  // namespace App
