/*
 * Maps identity providers to their text on the wire and back, and backend error codes to HTTP
 * statuses. The functions keep no state.
 */
#include "platform/backend/BackendWire.h"

namespace Platform::Backend::Wire {

const char* ProviderText(IdentityProvider provider) {
    switch (provider) {
        case IdentityProvider::Google:
            return "Google";
        case IdentityProvider::Apple:
            return "Apple";
        case IdentityProvider::Facebook:
            return "Facebook";
    }
    return "";
}

// Compares against ProviderText itself, so both directions share one spelling. The match is
// case-sensitive, and a new provider has to be added to this list as well as to the switch above.
std::optional<IdentityProvider> ProviderFromText(const std::string& text) {
    for (auto p : {IdentityProvider::Google, IdentityProvider::Apple, IdentityProvider::Facebook})
        if (text == ProviderText(p)) return p;
    return std::nullopt;
}

int StatusFor(const BackendError& error) {
    // Code is a plain int, so it may hold a number without an enumerator; such a value takes the
    // default branch and answers 400.
    switch (static_cast<BackendErrorCode>(error.Code)) {
        case BackendErrorCode::NotAuthenticated:
            return 401;
        case BackendErrorCode::NotAuthorized:
            return 403;
        case BackendErrorCode::FunctionNotFound:
            return 404;
        case BackendErrorCode::ServiceUnavailable:
        case BackendErrorCode::Timeout:
            return 503;
        case BackendErrorCode::InternalError:
            return 500;
        default:
            // The request was understood and refused by the rules (no account, e-mail taken, ...).
            return 400;
    }
}

}  // namespace Platform::Backend::Wire
