#pragma once
// The backend's HTTP API as client and server both see it: each IHostedBackend call is a JSON
// POST to "/backend/<call name>" with the session ticket (when there is one) in the
// "X-Session-Ticket" header, never in the body or the address. A success answers 200 with
// {"Result": <value>}; a refusal answers a 4xx or 5xx status with {"Error": <error record>}.
#include <optional>
#include <string>

#include "platform/backend/IHostedBackend.h"

namespace Platform::Backend::Wire {

inline constexpr const char* kPathPrefix = "/backend/";
inline constexpr const char* kTicketHeader = "X-Session-Ticket";
// The same name as ServiceRequest's lower-cased header keys hold it.
inline constexpr const char* kTicketHeaderLower = "x-session-ticket";

// "Google", "Apple", "Facebook".
const char* ProviderText(IdentityProvider provider);
std::optional<IdentityProvider> ProviderFromText(const std::string& text);

// The HTTP status a refusal with this code answers with.
int StatusFor(const BackendError& error);

}  // namespace Platform::Backend::Wire
