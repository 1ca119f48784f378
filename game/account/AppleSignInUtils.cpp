/*
 * Turns the client's callback-style Apple sign-in into coroutines that end with an identity token
 * or an error text, and trades the token for a backend login. SignIn and SignInSilently have the
 * callbacks fill a Pending record, WaitFor drives the client until that record is done, and Finish
 * maps it to a result and remembers the user. LoginOrLink and AutoLogin chain one of the two with
 * LoginWithIdentityToken. The stored user id decides which client call is made, and it is deleted
 * when its state check does not come back as authorised.
 */
#include "game/account/AppleSignInUtils.h"

#include <nlohmann/json.hpp>

#include "game/account/CustomIdLoginUtils.h"
#include "game/account/LoginCompletion.h"
#include "kit/backend/APIManager.h"
#include "kit/backend/LocalAccount.h"
#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/engine/Clock.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/BoundedJson.h"

namespace Orl {

using namespace Platform::Backend;
using namespace Platform::Identity;
using Brisko::PlayFabAPI::APIManager;
using Platform::Async::Task;
using json = nlohmann::json;

// The client lives as long as the longest sign-in that uses it, even past this object.
struct AppleSignInUtils::Shared {
    // Null when none was passed or the platform is unsupported. It is set only in the constructor,
    // so a coroutine that has tested it once can rely on it after a wait.
    std::unique_ptr<IAppleSignInClient> client;
};

namespace {

// The outcome of one client call. The callbacks share ownership of it, so an answer that arrives
// after the wait has ended still writes to live memory.
struct Pending {
    bool done = false;
    std::optional<AppleCredential> credential;
    std::optional<AppleAuthorizationErrorCode> error;
    std::optional<AppleCredentialState> state;
};

// Waits, delivering the client's callbacks each frame, until the record is done or the limit
// passes. False after the limit or a cancelled wait.
Task<bool> WaitFor(std::shared_ptr<AppleSignInUtils::Shared> shared, std::shared_ptr<Pending> p,
                   double limit) {
    const double deadline = Platform::Clock::NowSeconds() + limit;
    // The predicate holds raw pointers; the by-value parameters keep both objects alive in the
    // coroutine frame while it waits.
    auto* raw = p.get();
    auto* s = shared.get();
    Platform::Async::WaitUntil wait([raw, s, deadline] {
        // Update comes before the test below, so an answer it delivers ends the wait in the same
        // check. Once the record is done the client is no longer driven from here.
        if (!raw->done && s->client) s->client->Update();
        return raw->done || Platform::Clock::NowSeconds() >= deadline;
    });
    try {
        co_await wait;
    } catch (const Platform::Async::OperationCanceledException&) {
        co_return false;
    }
    // The wait also ends at the deadline, so done has to be read again to tell an answer from a
    // time-out.
    co_return raw->done;
}

// The token field is kept in the record but written empty; ReadStoredCredential needs only a
// non-empty User.
void StoreUser(const std::string& user) {
    Platform::PlayerPrefs::SetString(AppleSignInUtils::_playerPrefKey,
                                     json{{"User", user}, {"IdentityToken", ""}}.dump());
    Platform::PlayerPrefs::Save();
}

// The first answer wins: once done is set, a later credential or error is dropped and cannot alter
// a record that Finish may already have read.
IAppleSignInClient::CredentialCallback OnCredential(std::shared_ptr<Pending> p) {
    return [p](const AppleCredential& c) {
        if (p->done) return;
        p->credential = c;
        p->done = true;
    };
}
IAppleSignInClient::ErrorCallback OnError(std::shared_ptr<Pending> p) {
    return [p](AppleAuthorizationErrorCode e) {
        if (p->done) return;
        p->error = e;
        p->done = true;
    };
}

// Asks for the stored user's state; true only for an authorised one.
Task<bool> IsAuthorized(std::shared_ptr<AppleSignInUtils::Shared> shared, std::string user) {
    auto p = std::make_shared<Pending>();
    shared->client->GetCredentialState(
        user,
        [p](AppleCredentialState state) {
            if (p->done) return;
            p->state = state;
            p->done = true;
        },
        OnError(p));
    const bool answered = co_await WaitFor(shared, p, AppleSignInUtils::kStateLimitSeconds);
    // An error answer also ends the wait but leaves state empty, and an empty optional never
    // equals Authorized, so errors and time-outs both count as not authorised.
    co_return answered && p->state == AppleCredentialState::Authorized;
}

// The order of the checks matters: an unfinished record has neither error nor credential, and
// would otherwise be reported as InvalidResponse instead of Timeout.
AppleSignInResult Finish(const Pending& p, bool silent) {
    AppleSignInResult r;
    if (!p.done) {
        r.Error = "Timeout";
        Game::Log::Warning("[AppleSignIn] the Apple sign-in did not answer in time");
        return r;
    }
    if (p.error) {
        r.Error = ToString(*p.error);
        return r;
    }
    if (!p.credential || !p.credential->IsAppleIdCredential) {
        r.Error = "InvalidResponse";
        Game::Log::Error("[AppleSignIn] the Apple sign-in answered without an Apple ID credential");
        return r;
    }
    // The token is passed on unchecked; LoginOrLink and AutoLogin test it for being empty. The
    // user is stored here, before the backend has seen the token, so a later refusal does not
    // forget the user.
    r.IdentityToken = p.credential->IdentityToken;
    StoreUser(p.credential->User);
    if (silent) Game::Log::Info("[AppleSignIn] Silent sign-in successful");
    return r;
}

AppleSignInResult NotSupported() {
    Game::Log::Warning(std::string("[AppleSignIn] ") + AppleSignIn::kNotSupported);
    return AppleSignInResult{std::string("NotSupported"), std::nullopt};
}

}  // namespace

AppleSignInUtils::AppleSignInUtils(std::unique_ptr<IAppleSignInClient> client, bool forceClient)
    : _shared(std::make_shared<Shared>()) {
    // Otherwise the passed client is destroyed with the parameter, and the sign-ins answer
    // NotSupported.
    if (forceClient || AppleSignIn::IsCurrentPlatformSupported()) _shared->client = std::move(client);
}

AppleSignInUtils::~AppleSignInUtils() = default;

bool AppleSignInUtils::HasClient() const {
    return _shared->client != nullptr;
}

// WaitFor drives the client by itself, so a waiting sign-in does not depend on this being called.
void AppleSignInUtils::Update() {
    if (_shared->client) _shared->client->Update();
}

// Gives three outcomes: nothing stored returns none with unreadable false, a malformed record or
// an empty User returns none with unreadable true, and a good record returns the user with an
// empty token.
std::optional<AppleIdCredential> AppleSignInUtils::ReadStoredCredential(bool* unreadable) {
    if (unreadable) *unreadable = false;
    const std::string text = Platform::PlayerPrefs::GetString(_playerPrefKey);
    if (text.empty()) return std::nullopt;
    auto j = Platform::BoundedJson::Parse(text);
    // The type is tested before the key, and the key before its value: operator[] would throw on
    // an array or a string, and would insert a null for a missing key.
    if (!j.is_object() || !j.contains("User") || !j["User"].is_string() ||
        j["User"].get<std::string>().empty()) {
        if (unreadable) *unreadable = true;
        return std::nullopt;
    }
    // A token stored by older builds is ignored.
    return AppleIdCredential{j["User"].get<std::string>(), ""};
}

Task<AppleSignInResult> AppleSignInUtils::SignIn() {
    // The local copy keeps the client alive across the waits, and no member is touched after the
    // first one.
    auto shared = _shared;
    if (!shared->client) co_return NotSupported();
    bool cached = false;
    // The unreadable flag is not asked for here: a damaged record counts as no record and leads to
    // the full Apple login.
    if (auto stored = ReadStoredCredential()) {
        cached = co_await IsAuthorized(shared, stored->User);
        // A state check that failed or went unanswered removes the record too, and the full login
        // below then stores the user afresh.
        if (!cached) Platform::PlayerPrefs::DeleteKey(_playerPrefKey);
    }
    auto p = std::make_shared<Pending>();
    if (cached) {
        shared->client->QuickLogin(OnCredential(p), OnError(p));
    } else {
        shared->client->LoginWithAppleId(3, OnCredential(p), OnError(p));
    }
    // The returned bool is not needed, since Finish reads done from the record; a cancelled wait
    // without an answer therefore also ends as Timeout.
    co_await WaitFor(shared, p, kPromptLimitSeconds);
    co_return Finish(*p, false);
}

// Uses only QuickLogin and never falls back to LoginWithAppleId. Each reason for stopping early
// has its own error text, so a damaged record can be told from a missing one.
Task<AppleSignInResult> AppleSignInUtils::SignInSilently() {
    auto shared = _shared;
    if (!shared->client) co_return NotSupported();
    bool unreadable = false;
    auto stored = ReadStoredCredential(&unreadable);
    if (unreadable) co_return AppleSignInResult{std::string("InvalidCachedCredential"), std::nullopt};
    if (!stored) co_return AppleSignInResult{std::string("NoCachedCredential"), std::nullopt};
    if (!co_await IsAuthorized(shared, stored->User)) {
        Platform::PlayerPrefs::DeleteKey(_playerPrefKey);
        co_return AppleSignInResult{std::string("CredentialNotAuthorized"), std::nullopt};
    }
    auto p = std::make_shared<Pending>();
    shared->client->QuickLogin(OnCredential(p), OnError(p));
    co_await WaitFor(shared, p, kPromptLimitSeconds);
    co_return Finish(*p, true);
}

Task<LoginWithApplePlayFabResponse> AppleSignInUtils::Login(std::string identityToken, bool createAccount,
                                                            CombinedInfoRequest infoParams) {
    auto backend = APIManager::SharedBackend();
    auto rec = co_await detail::RunBounded<LoginResult>(
        [&](ResultCallback<LoginResult> ok, ErrorCallback err) {
            if (!backend) throw std::runtime_error("no hosted backend");
            backend->LoginWithIdentityToken(IdentityProvider::Apple, identityToken, createAccount, infoParams,
                                            std::move(ok), std::move(err));
        },
        kLoginTimeoutMs);
    // Both fields are empty when no answer came in time, so callers must test Result and not just
    // Error.
    co_return LoginWithApplePlayFabResponse{rec->error, rec->result};
}

Task<std::optional<BackendError>> AppleSignInUtils::Link(std::string identityToken) {
    auto backend = APIManager::SharedBackend();
    auto rec = co_await detail::RunBounded<Empty>(
        [&](ResultCallback<Empty> ok, ErrorCallback err) {
            if (!backend) throw std::runtime_error("no hosted backend");
            backend->LinkIdentityToken(IdentityProvider::Apple, identityToken, false, std::move(ok),
                                       std::move(err));
        },
        kLoginTimeoutMs);
    // None means success to the caller, so a record with neither error nor result has to be turned
    // into a Timeout error.
    if (rec->error) co_return rec->error;
    if (!rec->result) co_return BackendError::Make(BackendErrorCode::Timeout, "Link Apple: no answer");
    co_return std::nullopt;
}

Task<std::optional<LoginResult>> AppleSignInUtils::LoginWithIdentityToken(std::string identityToken,
                                                                          CombinedInfoRequest infoParams) {
    // With no stored PlayFab id, an unknown Apple identity gets a new account. With one stored,
    // creation is off, so the backend can answer AccountNotFound and the branch below uses the
    // device's account instead.
    const bool createAccount = Brisko::PlayFabAPI::LocalAccount::GetPlayFabId().empty();
    auto r = co_await Login(identityToken, createAccount, infoParams);
    if (r.Error && r.Error->Code == static_cast<int>(BackendErrorCode::AccountNotFound)) {
        auto r2 = co_await CustomIdLoginUtils::Login(CustomIdLoginUtils::GenCustomId(), true, infoParams);
        // Link names no account, so the custom-id login has to succeed before it is called.
        if (r2.Error || !r2.Result) co_return std::nullopt;
        if (auto e = co_await Link(identityToken)) {
            Game::Log::Warning("[AppleSignIn] the Apple identity could not be linked: " + e->Report());
            // A failed link fails the whole sign-in, although the custom-id login before it
            // succeeded.
            co_return std::nullopt;
        }
        co_return r2.Result;
    }
    if (r.Error) Game::Log::Warning("[AppleSignIn] the backend refused: " + r.Error->Report());
    // A time-out has no Error, so it returns none without the warning above.
    co_return r.Result;
}

Task<std::optional<LoginResult>> AppleSignInUtils::LoginOrLink(CombinedInfoRequest infoParams) {
    auto s = co_await SignIn();
    if (!s.Error && s.IdentityToken && !s.IdentityToken->empty()) {
        // A token the backend refuses is a failed sign-in to the player too.
        auto result = co_await LoginWithIdentityToken(*s.IdentityToken, infoParams);
        if (!result) Dask::UI::UIManager::ShowAlertMessage("txtLoginAppleFail");
        co_return result;
    }
    Dask::UI::UIManager::ShowAlertMessage("txtLoginAppleFail");
    co_return std::nullopt;
}

// Shows no alert on failure, unlike LoginOrLink; the caller only sees none.
Task<std::optional<LoginResult>> AppleSignInUtils::AutoLogin(CombinedInfoRequest infoParams) {
    auto s = co_await SignInSilently();
    if (!s.Error && s.IdentityToken && !s.IdentityToken->empty())
        co_return co_await LoginWithIdentityToken(*s.IdentityToken, infoParams);
    co_return std::nullopt;
}

}  // namespace Orl
