/*
 * Turns an ID token from the identity provider into a backend session. LoginOrLink and AutoLogin
 * get the token through RunSignIn and pass it to LoginWithIdToken, which calls Login and, when no
 * account has the identity, signs in with the device's custom id and calls Link. Login and Link
 * both go through SendRequest, which gives an empty optional when no usable JSON object came back.
 * The provider and the two service addresses are static state, so SetProvider and ConfigService
 * must run before a sign-in can succeed.
 */
#include "game/account/GoogleSignInUtils.h"

#include "game/account/CustomIdLoginUtils.h"
#include "kit/backend/APIManager.h"
#include "kit/backend/LocalAccount.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/backend/LoginResultJson.h"
#include "platform/engine/Clock.h"
#include "platform/identity/DesktopOAuthProvider.h"
#include "platform/net/HttpClient.h"
#include "platform/text/BoundedJson.h"

namespace Orl {

using namespace Platform::Backend;
using Brisko::PlayFabAPI::APIManager;
using Platform::Async::Task;
using json = nlohmann::json;

namespace {

// With no '?' in the address, find gives npos and substr returns the whole string. The log lines
// need this because FunctionAddress puts the function key into the query.
std::string WithoutQuery(const std::string& url) {
    return url.substr(0, url.find('?'));
}

// The paths start with '/', so trailing slashes are stripped from the base to leave one at the
// join: base "host//", path "/api/x" and key "k1" give "host/api/x?code=k1".
std::string FunctionAddress(std::string base, const char* path, const std::string& key) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string url = base + path;
    // An empty key adds no query at all. Encoding keeps a character such as '&' or '#' inside a
    // key from ending the parameter early.
    if (!key.empty()) url += "?code=" + Platform::Identity::PercentEncode(key);
    return url;
}

}  // namespace

// The key names are what the web service reads, so a renamed member must keep its key here.
json LoginWithGoogleRequest::ToJson() const {
    return json{{"TitleId", TitleId},
                {"IdToken", IdToken},
                {"CreateAccount", CreateAccount},
                {"InfoRequestParameters", InfoRequestParameters}};
}

json LinkGoogleRequest::ToJson() const {
    return json{{"TitleId", TitleId}, {"IdToken", IdToken}, {"SessionTicket", SessionTicket}};
}

void GoogleSignInUtils::ConfigWebClientId(std::string clientId) {
    _webClientId = std::move(clientId);
}

// Replaces both addresses at once. Login and Link read them when they run, so a change applies to
// the next request and not to one already posted.
void GoogleSignInUtils::ConfigService(const std::string& baseUrl, const std::string& loginKey,
                                      const std::string& linkKey) {
    _loginApi = FunctionAddress(baseUrl, "/api/loginwithgoogleaccount", loginKey);
    _linkApi = FunctionAddress(baseUrl, "/api/linkgoogleaccount", linkKey);
}

void GoogleSignInUtils::SetProvider(std::shared_ptr<Platform::Identity::IIdentityProvider> provider) {
    _provider = std::move(provider);
}

// Ends only the provider's sign-in; the backend session that Login adopted is not touched here.
// Without a provider it does nothing.
void GoogleSignInUtils::SignOut() {
    if (_provider) _provider->SignOut();
}

void GoogleSignInUtils::ResetForTests() {
    _webClientId.clear();
    _loginApi.clear();
    _linkApi.clear();
    _provider.reset();
}

// Shared body of SignIn and SignInSilently. The interactive flag goes to the provider and also
// picks the log level and the error code; a failure is reported in the result's Error, with User
// left empty.
Task<GoogleSignInResult> GoogleSignInUtils::RunSignIn(bool interactive) {
    GoogleSignInResult result;
    // The local shared_ptr keeps the provider alive across the co_await, even if SetProvider or
    // ResetForTests replaces the static one meanwhile.
    auto provider = _provider;
    Platform::Identity::IdentityResult r;
    // A missing provider becomes an ordinary failed result, so it takes the same road below as a
    // refusal by the provider.
    if (!provider) {
        r = Platform::Identity::IdentityResult::Fail(Platform::Identity::IdentityError::NotConfigured,
                                                     "Google sign-in has no provider in this build");
    } else {
        r = co_await provider->SignIn(interactive);
    }
    if (r.Ok()) {
        // Email is left empty on purpose of the initialiser's second field; the provider's subject
        // becomes UserId.
        result.User = GoogleUser{r.IdToken, {}, r.Subject};
        // The e-mail stays out of the log.
        if (!interactive) Game::Log::Info("[GoogleSignIn] Silent sign-in successful");
        co_return result;
    }
    const json failure{{"Error", Platform::Identity::ToString(r.Error)}, {"Message", r.Message}};
    // Callers get only a fixed code, "Unknown" or "SilentSignInFailed"; the provider's own reason
    // goes to the log and nowhere else.
    if (interactive) {
        Game::Log::Error("SignIn error: " + failure.dump());
        result.Error = "Unknown";
    } else {
        Game::Log::Info("[GoogleSignIn] Silent sign-in exception: " + r.Message);
        result.Error = "SilentSignInFailed";
    }
    co_return result;
}

Task<GoogleSignInResult> GoogleSignInUtils::SignIn() {
    return RunSignIn(true);
}

Task<GoogleSignInResult> GoogleSignInUtils::SignInSilently() {
    return RunSignIn(false);
}

Task<std::optional<json>> GoogleSignInUtils::SendRequest(std::string url, json req) {
    if (url.empty()) {
        Game::Log::Error("[GoogleSignIn] Network error: the sign-in service has no address");
        co_return std::nullopt;
    }
    // The answer sits in shared storage because the HTTP callback may run after this coroutine has
    // ended; the callback's own copy of the pointer keeps the storage valid.
    auto answer = std::make_shared<std::optional<Platform::HttpResponse>>();
    auto& http = APIManager::Http();
    const int id = http.PostJson(url, req.dump(), kRequestTimeoutSeconds,
                                 [answer](const Platform::HttpResponse& r) { *answer = r; });
    // The client's own time-out ends the request; the deadline only guards against a client
    // that is replaced before it answers.
    const double deadline = Platform::Clock::NowSeconds() + kRequestTimeoutSeconds + 5;
    // Ends on the answer or 35 seconds (30 + 5) after the post, whichever comes first.
    Platform::Async::WaitUntil wait(
        [answer, deadline] { return answer->has_value() || Platform::Clock::NowSeconds() >= deadline; });
    try {
        co_await wait;
    } catch (const Platform::Async::OperationCanceledException&) {
        // Nobody will read the answer any more, so the request is withdrawn. The caller sees "no
        // answer" instead of an exception.
        http.Cancel(id);
        co_return std::nullopt;
    }
    // has_value must be tested first, since reading an empty optional is undefined. An empty one
    // means the deadline passed; a filled one that is not Ok is a transport or HTTP failure.
    if (!answer->has_value() || !(*answer)->Ok()) {
        const std::string why = answer->has_value() ? std::string(Platform::ToString((*answer)->error)) +
                                                          " " + std::to_string((*answer)->status)
                                                    : std::string("no answer");
        Game::Log::Error("[GoogleSignIn] Network error: " + why + ", URL: " + WithoutQuery(url));
        co_return std::nullopt;
    }
    auto parsed = Platform::BoundedJson::Parse((*answer)->body);
    // Login and Link look up keys in the answer, so valid JSON that is not an object, such as "[]"
    // or "5", is refused here too.
    if (parsed.is_discarded() || !parsed.is_object()) {
        Game::Log::Error("[GoogleSignIn] the sign-in service's answer is not a JSON object, URL: " +
                         WithoutQuery(url));
        co_return std::nullopt;
    }
    co_return parsed;
}

// Has three outcomes: nothing when no usable answer came, a response with Error when the service
// refused, or a response with Result, in which case the session has been handed to the backend.
Task<std::optional<LoginWithGoogleResponse>> GoogleSignInUtils::Login(std::string titleId,
                                                                      std::string idToken, bool createAccount,
                                                                      CombinedInfoRequest requestParams) {
    const LoginWithGoogleRequest req{titleId, idToken, createAccount, requestParams};
    auto answer = co_await SendRequest(_loginApi, req.ToJson());
    if (!answer) co_return std::nullopt;
    LoginWithGoogleResponse response;
    const json& j = *answer;
    // Error is looked at first, so an answer that carries both an Error and a Result counts as a
    // refusal.
    if (j.contains("Error") && !j["Error"].is_null()) {
        response.Error = BackendErrorFromJson(j["Error"]);
        co_return response;
    }
    try {
        // Throwing here sends a missing result down the same catch as an unreadable one.
        if (!j.contains("Result") || j["Result"].is_null()) throw std::runtime_error("no login result");
        response.Result = LoginResultFromJson(j["Result"]);
    } catch (const std::exception& e) {
        // Half a session is no session: the sign-in ends without one.
        Game::Log::Error(std::string("[GoogleSignIn] the login answer cannot be used: ") + e.what());
        co_return std::nullopt;
    }
    // The session is adopted only once the whole result has been read, so a failed login leaves
    // the backend's current session alone.
    if (auto* backend = APIManager::Backend())
        backend->AdoptSession(response.Result->PlayFabId, response.Result->SessionTicket);
    co_return response;
}

// The session ticket says which account receives the Google identity. A response without Error
// means the link was made; nothing else is read from the answer.
Task<std::optional<LinkGoogleResponse>> GoogleSignInUtils::Link(std::string titleId,
                                                                std::string sessionTicket,
                                                                std::string idToken) {
    const LinkGoogleRequest req{titleId, idToken, sessionTicket};
    auto answer = co_await SendRequest(_linkApi, req.ToJson());
    if (!answer) co_return std::nullopt;
    LinkGoogleResponse response;
    if (answer->contains("Error") && !(*answer)["Error"].is_null())
        response.Error = BackendErrorFromJson((*answer)["Error"]);
    co_return response;
}

Task<std::optional<LoginResult>> GoogleSignInUtils::LoginWithIdToken(std::string idToken,
                                                                     CombinedInfoRequest infoParams) {
    auto* backend = APIManager::Backend();
    const std::string titleId = backend ? backend->TitleId() : std::string();
    // A new account may be created only when no PlayFab id is held locally. With an id held,
    // createAccount is false, and an unknown Google identity comes back as AccountNotFound and
    // takes the linking road below.
    const bool createAccount = Brisko::PlayFabAPI::LocalAccount::GetPlayFabId().empty();
    auto r = co_await Login(titleId, idToken, createAccount, infoParams);
    if (!r) co_return std::nullopt;
    if (r->Error && r->Error->Code == static_cast<int>(BackendErrorCode::AccountNotFound)) {
        // No account has this Google identity: the device's own account takes it on.
        auto r2 = co_await CustomIdLoginUtils::Login(CustomIdLoginUtils::GenCustomId(), true, infoParams);
        // Linking needs the ticket of a signed-in account, so without a result there is nothing to
        // link to.
        if (r2.Error || !r2.Result) co_return std::nullopt;
        auto link = co_await Link(titleId, r2.Result->SessionTicket, idToken);
        // A failed link is only logged: the player is already signed in to the device's account,
        // and that result is still returned.
        if (!link || link->Error)
            Game::Log::Warning(
                "[GoogleSignIn] the Google identity could not be linked to the device's account" +
                (link && link->Error ? ": " + link->Error->Report() : std::string(": no answer")));
        co_return r2.Result;
    }
    // Every other refusal ends without a session and without an alert; telling the player is left
    // to LoginOrLink.
    if (r->Error) {
        Game::Log::Warning("[GoogleSignIn] the sign-in service refused: " + r->Error->Report());
        co_return std::nullopt;
    }
    co_return r->Result;
}

Task<std::optional<LoginResult>> GoogleSignInUtils::LoginOrLink(CombinedInfoRequest infoParams) {
    auto s = co_await SignIn();
    if (s.Error.empty() && s.User) {
        // A token the backend refuses is as much a failed sign-in to the player as a refusal by
        // the provider.
        auto result = co_await LoginWithIdToken(s.User->IdToken, infoParams);
        if (!result) Dask::UI::UIManager::ShowAlertMessage("txtLoginGGFail");
        co_return result;
    }
    Dask::UI::UIManager::ShowAlertMessage("txtLoginGGFail");
    co_return std::nullopt;
}

// The silent counterpart of LoginOrLink: it shows no alert on failure, so a player without a
// usable Google sign-in notices nothing.
Task<std::optional<LoginResult>> GoogleSignInUtils::AutoLogin(CombinedInfoRequest infoParams) {
    auto s = co_await SignInSilently();
    if (s.Error.empty() && s.User) co_return co_await LoginWithIdToken(s.User->IdToken, infoParams);
    co_return std::nullopt;
}

}  // namespace Orl
