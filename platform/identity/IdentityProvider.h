#pragma once
// An external identity (Google, Apple, Facebook) as the game asks for it: one sign-in that always
// ends, on the main thread, with either tokens or an error and a message fit for the log. The
// tokens are secrets: never log them or store them.
#include <string>

#include "platform/async/Task.h"

namespace Platform::Identity {

enum class IdentityError {
    None = 0,
    Cancelled,       // the player said no, or the sign-in was cancelled
    TimedOut,        // no redirect in time (a closed browser ends here too)
    ProviderError,   // the provider answered with an error
    NotSupported,    // no such sign-in on this platform
    NotConfigured,   // the settings name no client for it
    StateMismatch,   // a redirect that this sign-in did not ask for
    NonceMismatch,   // an ID token minted for another sign-in
    BrowserFailed,   // the system browser could not be opened
    ExchangeFailed,  // the code could not be exchanged for tokens
    IssuerMismatch   // the redirect names another issuer than the one asked (a mix-up)
};

const char* ToString(IdentityError error);

struct IdentityResult {
    IdentityError Error = IdentityError::None;
    std::string Message;
    std::string IdToken;
    std::string AccessToken;
    // The provider's user id ("sub" of the ID token, not yet verified).
    std::string Subject;

    bool Ok() const { return Error == IdentityError::None && !IdToken.empty(); }
    static IdentityResult Fail(IdentityError error, std::string message) {
        IdentityResult r;
        r.Error = error;
        r.Message = std::move(message);
        return r;
    }
};

class IIdentityProvider {
public:
    virtual ~IIdentityProvider() = default;
    virtual std::string Name() const = 0;
    // False when a sign-in cannot succeed here; UnavailableReason says why.
    virtual bool IsAvailable() const = 0;
    virtual std::string UnavailableReason() const = 0;
    // interactive false asks the provider not to show its own screens (it may fail for that).
    virtual Async::Task<IdentityResult> SignIn(bool interactive) = 0;
    // Ends a running sign-in as Cancelled.
    virtual void Cancel() = 0;
    virtual void SignOut() = 0;
};

// A provider that cannot sign in here: every sign-in ends at once with its reason.
class UnavailableIdentityProvider final : public IIdentityProvider {
public:
    UnavailableIdentityProvider(std::string name, IdentityError error, std::string reason)
        : _name(std::move(name)), _error(error), _reason(std::move(reason)) {}
    std::string Name() const override { return _name; }
    bool IsAvailable() const override { return false; }
    std::string UnavailableReason() const override { return _reason; }
    Async::Task<IdentityResult> SignIn(bool) override {
        return Async::Task<IdentityResult>::FromResult(IdentityResult::Fail(_error, _reason));
    }
    void Cancel() override {}
    void SignOut() override {}

private:
    std::string _name;
    IdentityError _error;
    std::string _reason;
};

}  // namespace Platform::Identity
