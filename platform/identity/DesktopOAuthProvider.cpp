/*
 * Runs an authorisation-code sign-in as one coroutine that works on its own copies of the
 * provider's settings. SignIn checks the configuration, cancels the previous attempt and hands
 * RunSignIn a fresh Attempt; that shared flag links the provider to the running sign-in, so Cancel
 * and the destructor only have to set it. RunSignIn starts the listener, opens the browser, waits
 * for the redirect, checks it, posts the code to the token address and checks the ID token's
 * nonce. The listener has to be up before the address is built, because the address carries its
 * port.
 */
#include "platform/identity/DesktopOAuthProvider.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/async/Awaitables.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/identity/LoopbackRedirectListener.h"
#include "platform/identity/SystemBrowser.h"
#include "platform/net/HttpClient.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/Jwt.h"

namespace Platform::Identity {

const char* ToString(IdentityError error) {
    switch (error) {
        case IdentityError::None:
            return "None";
        case IdentityError::Cancelled:
            return "Cancelled";
        case IdentityError::TimedOut:
            return "TimedOut";
        case IdentityError::ProviderError:
            return "ProviderError";
        case IdentityError::NotSupported:
            return "NotSupported";
        case IdentityError::NotConfigured:
            return "NotConfigured";
        case IdentityError::StateMismatch:
            return "StateMismatch";
        case IdentityError::NonceMismatch:
            return "NonceMismatch";
        case IdentityError::BrowserFailed:
            return "BrowserFailed";
        case IdentityError::ExchangeFailed:
            return "ExchangeFailed";
        case IdentityError::IssuerMismatch:
            return "IssuerMismatch";
    }
    // Reached only by a value that is no enumerator. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point out a new one.
    return "Unknown";
}

// Works byte by byte, so UTF-8 text becomes one escape per byte: a space gives "%20" (not '+'),
// and the two bytes C3 A9 give "%C3%A9".
std::string PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Must be unsigned: where char is signed, a byte above 127 would be negative and c >> 4 would
    // index before the start of hex.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

struct DesktopOAuthProvider::Attempt {
    bool cancelled = false;
};

namespace {

// Joins the pairs in the order given, both sides escaped: {"a", "x y"}, {"b", "1"} gives
// "a=x%20y&b=1". It serves the browser address and the body of the token request alike.
std::string Query(const std::vector<std::pair<std::string, std::string>>& params) {
    std::string out;
    for (const auto& [k, v] : params) {
        if (!out.empty()) out += '&';
        out += PercentEncode(k) + "=" + PercentEncode(v);
    }
    return out;
}

// The parameters are taken by value so that they live in the coroutine's frame: the provider may
// be destroyed, or start another sign-in, while this one is suspended.
Async::Task<IdentityResult> RunSignIn(std::string name, ProviderSettings settings,
                                      DesktopOAuthProvider::BrowserOpener opener,
                                      DesktopOAuthProvider::HttpSource http,
                                      std::shared_ptr<DesktopOAuthProvider::Attempt> attempt,
                                      bool interactive) {
    const std::string tag = "[Identity] " + name + " sign-in: ";
    // The state comes back in the redirect and the nonce inside the ID token, so each ties one
    // answer to this call. The verifier stays here until the token request; the browser address
    // carries only its hash, so a code seen in the redirect cannot be exchanged without it.
    const std::string state = Jwt::RandomToken(24);
    const std::string nonce = Jwt::RandomToken(24);
    const std::string verifier = Jwt::RandomToken(48);
    const std::string challenge = Jwt::Base64UrlEncode(Jwt::Sha256(verifier));

    // Start picks the port that RedirectUri reports, so it comes before the parameters are built.
    // An early return stops the listener through its destructor.
    LoopbackRedirectListener listener;
    if (!listener.Start()) co_return IdentityResult::Fail(IdentityError::BrowserFailed, "no loopback port");
    const std::string redirectUri = listener.RedirectUri();
    std::vector<std::pair<std::string, std::string>> params = {{"response_type", "code"},
                                                               {"client_id", settings.ClientId},
                                                               {"redirect_uri", redirectUri},
                                                               {"scope", settings.Scope},
                                                               {"state", state},
                                                               {"nonce", nonce},
                                                               {"code_challenge", challenge},
                                                               {"code_challenge_method", "S256"}};
    // In OpenID Connect "none" forbids the provider to show any screen; if it needs one it
    // redirects with an error, which ends below as ProviderError.
    if (!interactive) params.emplace_back("prompt", "none");
    // Keeps a query the configured address already has: one ending in "?a=1" goes on with
    // "&response_type=code", one without a query with "?response_type=code".
    const char joint = settings.AuthorizationUrl.find('?') == std::string::npos ? '?' : '&';
    if (!opener(settings.AuthorizationUrl + joint + Query(params))) {
        Debug::LogError(tag + "the browser could not be opened");
        co_return IdentityResult::Fail(IdentityError::BrowserFailed, "the browser could not be opened");
    }

    // Bounded: a player who closes the browser never sends the redirect. The browser lives in
    // real time, so the bound is real time too (headless frames run faster than the clock).
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(static_cast<int64_t>(settings.RedirectTimeoutSeconds * 1000));
    // The plain pointer stays valid through both waits because the attempt parameter keeps the
    // object alive in this frame, even after Cancel has dropped the provider's own reference.
    auto* raw = attempt.get();
    Async::WaitUntil wait([&listener, raw, deadline] {
        return raw->cancelled || listener.Received().has_value() ||
               std::chrono::steady_clock::now() >= deadline;
    });
    // The exception becomes a flag so that cancelled, timed-out and answered waits all pass
    // through the same Stop below.
    bool aborted = false;
    try {
        co_await wait;
    } catch (const Async::OperationCanceledException&) {
        aborted = true;
    }
    // A copy taken once; the checks that follow use it and no longer need the listener.
    auto received = listener.Received();
    listener.Stop();
    if (aborted || attempt->cancelled)
        co_return IdentityResult::Fail(IdentityError::Cancelled, "the sign-in was cancelled");
    // Decided by what arrived, not by the clock: a redirect that lands just as the deadline passes
    // is still used. A cancel, tested first, wins over a redirect.
    if (!received) {
        Debug::LogWarning(tag + "no answer from the browser in time");
        co_return IdentityResult::Fail(IdentityError::TimedOut, "no answer from the browser in time");
    }
    // A missing parameter reads as an empty text, so a redirect without a state fails the
    // comparison below just like one with a wrong state.
    auto get = [&](const char* key) {
        auto it = received->find(key);
        return it == received->end() ? std::string() : it->second;
    };
    // Comes before the error and the code are looked at, so a stray request to the loopback port
    // can neither report a refusal nor supply a code.
    if (get("state") != state) {
        Debug::LogError(tag + "the redirect carries another sign-in's state; refused");
        co_return IdentityResult::Fail(IdentityError::StateMismatch, "the redirect was not for this sign-in");
    }
    // A provider that names itself in the redirect (RFC 9207) must name the one we asked: a
    // redirect from another provider would have us send its code to this one's token address.
    if (received->count("iss") && !settings.Issuers.empty() && !settings.AcceptsIssuer(get("iss"))) {
        Debug::LogError(tag + "the redirect names another issuer; refused");
        co_return IdentityResult::Fail(IdentityError::IssuerMismatch,
                                       "the redirect came from another issuer");
    }
    if (const std::string error = get("error"); !error.empty()) {
        // Only the provider's error code is logged; its description may quote the player.
        const bool declined = error == "access_denied" || error == "user_cancelled_login";
        Debug::LogWarning(tag + "the provider answered " + error);
        co_return IdentityResult::Fail(
            declined ? IdentityError::Cancelled : IdentityError::ProviderError,
            declined ? "the sign-in was cancelled" : "the provider refused: " + error);
    }
    // A redirect with neither error nor code ends here, before any request is sent.
    const std::string code = get("code");
    if (code.empty())
        co_return IdentityResult::Fail(IdentityError::ProviderError, "the redirect carries no code");

    // The redirect_uri must equal the one sent to the browser, port included, and the provider
    // hashes code_verifier to compare it with the earlier code_challenge.
    std::vector<std::pair<std::string, std::string>> form = {{"grant_type", "authorization_code"},
                                                             {"code", code},
                                                             {"redirect_uri", redirectUri},
                                                             {"client_id", settings.ClientId},
                                                             {"code_verifier", verifier}};
    // Left out entirely when empty: a client without a secret proves itself by the verifier alone.
    if (!settings.ClientSecret.empty()) form.emplace_back("client_secret", settings.ClientSecret);
    HttpRequest request;
    request.method = "POST";
    request.url = settings.TokenUrl;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}};
    request.body = Query(form);
    // The wait below looks at no clock of its own; this is the bound set on the exchange.
    request.timeoutSeconds = 30;
    // Held jointly by the callback and the wait's condition, so the callback never writes into a
    // frame that has already ended.
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    HttpClient& client = http ? http() : HttpClient::Shared();
    const int id = client.Send(std::move(request), [answer](const HttpResponse& r) { *answer = r; });
    Async::WaitUntil exchanged([answer, raw] { return answer->has_value() || raw->cancelled; });
    try {
        co_await exchanged;
    } catch (const Async::OperationCanceledException&) {
        client.Cancel(id);
        co_return IdentityResult::Fail(IdentityError::Cancelled, "the sign-in was cancelled");
    }
    // The wait ends on an answer or a cancel, so no answer here means the attempt was cancelled
    // and the request is to be dropped.
    if (!answer->has_value()) {
        client.Cancel(id);
        co_return IdentityResult::Fail(IdentityError::Cancelled, "the sign-in was cancelled");
    }
    // Refers into the shared box, which answer keeps alive until the coroutine returns.
    const HttpResponse& r = **answer;
    if (!r.Ok()) {
        Debug::LogError(tag + "the token exchange failed: " + ToString(r.error) + " " +
                        std::to_string(r.status));
        co_return IdentityResult::Fail(IdentityError::ExchangeFailed, "the token exchange failed");
    }
    // The type is tested before any key is read, so an array, a bare value or a failed parse is
    // refused like an object without the token.
    auto tokens = Platform::BoundedJson::Parse(r.body);
    if (!tokens.is_object() || !tokens.contains("id_token") || !tokens["id_token"].is_string()) {
        Debug::LogError(tag + "the token answer has no ID token");
        co_return IdentityResult::Fail(IdentityError::ExchangeFailed, "the token answer has no ID token");
    }
    IdentityResult result;
    result.IdToken = tokens["id_token"].get<std::string>();
    if (tokens.contains("access_token") && tokens["access_token"].is_string())
        result.AccessToken = tokens["access_token"].get<std::string>();
    // The signature is the server's to check; the nonce is ours: it ties the token to this sign-in.
    auto parts = Jwt::Decode(result.IdToken);
    // A nonce that is absent or not a string counts as a mismatch too. Fail builds a new result,
    // so the tokens already stored in this one are not handed out.
    if (!parts || !parts->Payload.contains("nonce") || parts->Payload["nonce"] != nonce) {
        Debug::LogError(tag + "the ID token was minted for another sign-in; refused");
        co_return IdentityResult::Fail(IdentityError::NonceMismatch, "the ID token is not for this sign-in");
    }
    // Optional: without a text "sub" the sign-in still succeeds and Subject stays empty.
    if (parts->Payload.contains("sub") && parts->Payload["sub"].is_string())
        result.Subject = parts->Payload["sub"].get<std::string>();
    co_return result;
}

}  // namespace

// An empty opener is replaced here once, while an empty http is kept and resolved in RunSignIn
// when the exchange starts.
DesktopOAuthProvider::DesktopOAuthProvider(std::string name, ProviderSettings settings, BrowserOpener opener,
                                           HttpSource http)
    : _name(std::move(name)),
      _settings(std::move(settings)),
      _opener(opener ? std::move(opener) : BrowserOpener(&SystemBrowser::Open)),
      _http(std::move(http)) {}

// Only flags the running attempt; the coroutine holds its own share of it and can still end as
// Cancelled after the provider is gone.
DesktopOAuthProvider::~DesktopOAuthProvider() {
    Cancel();
}

bool DesktopOAuthProvider::IsAvailable() const {
    return _settings.ClientConfigured();
}

std::string DesktopOAuthProvider::UnavailableReason() const {
    if (IsAvailable()) return {};
    return _name + " sign-in is not configured (no client id or addresses in the backend settings)";
}

Async::Task<IdentityResult> DesktopOAuthProvider::SignIn(bool interactive) {
    if (!IsAvailable()) {
        Debug::LogWarning("[Identity] " + UnavailableReason());
        return Async::Task<IdentityResult>::FromResult(
            IdentityResult::Fail(IdentityError::NotConfigured, UnavailableReason()));
    }
    // One browser sign-in at a time: a second one cancels the first.
    Cancel();
    // A new object for each sign-in: reusing the old one would either leave the new sign-in
    // cancelled or revive the previous one.
    _running = std::make_shared<Attempt>();
    return RunSignIn(_name, _settings, _opener, _http, _running, interactive);
}

// Does not wait for the coroutine, which notices the flag through its wait conditions. With
// nothing running it does nothing.
void DesktopOAuthProvider::Cancel() {
    if (_running) _running->cancelled = true;
    _running.reset();
}

}  // namespace Platform::Identity
