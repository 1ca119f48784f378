/*
 * Plays both ends of an authorization-code sign-in over loopback HTTP: /authorize turns a request
 * into a one-time code and a redirect, /token trades that code for a signed ID token, and the
 * browser function carries the redirect to the app with HTTP clients of its own. Handlers run on
 * the HTTP server's threads, so they share the script, the grants, the last token and the keys
 * with the test's thread under one mutex. Start must succeed before BaseUrl or Settings is used,
 * because the port is known only after binding.
 */
#include "platform/identity/TestIdentityServer.h"

#include <httplib.h>

#include <ctime>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

#include "platform/identity/DesktopOAuthProvider.h"

namespace Platform::Identity {

struct TestIdentityServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Guards script, grants, lastToken and browsers, and also the outer object's keys and retired
    // list. It is not recursive, so code that holds it must not call Key, PublishedKeys,
    // CurrentScript or another method that locks it.
    mutable std::mutex mutex;
    Script script;
    struct Grant {
        std::string nonce, challenge, redirectUri, clientId;
    };
    // Keyed by authorization code. An entry stays until /token takes it, so a code that is never
    // redeemed lasts as long as the server object.
    std::map<std::string, Grant> grants;
    std::string lastToken;
    std::vector<std::thread> browsers;
};

namespace {

// "http://127.0.0.1:port/path?query" into the client address and the rest.
bool SplitUrl(const std::string& url, std::string& origin, std::string& rest) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    // The search starts past the two slashes of "://", or the scheme's own slash would be taken
    // for the start of the path.
    const size_t slash = url.find('/', scheme + 3);
    origin = slash == std::string::npos ? url : url.substr(0, slash);
    rest = slash == std::string::npos ? "/" : url.substr(slash);
    return true;
}

}  // namespace

TestIdentityServer::TestIdentityServer(std::string clientId)
    : _impl(std::make_unique<Impl>()),
      _clientId(std::move(clientId)),
      _key(Jwt::GenerateRsaKeyPair()),
      _foreignKey(Jwt::GenerateRsaKeyPair()) {
    // The foreign key claims the published key's id: only the signature gives it away.
    _foreignKey.KeyId = _key.KeyId;
}

TestIdentityServer::~TestIdentityServer() {
    Stop();
}

RsaKeyPair TestIdentityServer::Key() const {
    std::lock_guard lock(_impl->mutex);
    return _key;
}

void TestIdentityServer::RotateKey(bool keepOld) {
    // The pair is generated before the lock is taken, so requests are not held up meanwhile.
    RsaKeyPair next = Jwt::GenerateRsaKeyPair();
    std::lock_guard lock(_impl->mutex);
    // Without keepOld all earlier keys go, not just the latest, so tokens signed before the
    // rotation no longer find their key in the published set.
    if (keepOld)
        _retired.push_back(_key.PublicJwk);
    else
        _retired.clear();
    _key = std::move(next);
    // The foreign key has to follow to the new id, or its tokens would be refused for an unknown
    // id before their signature was ever tested.
    _foreignKey.KeyId = _key.KeyId;
}

RsaKeyPair TestIdentityServer::ForeignKey() const {
    std::lock_guard lock(_impl->mutex);
    return _foreignKey;
}

nlohmann::json TestIdentityServer::PublishedKeys() const {
    std::lock_guard lock(_impl->mutex);
    auto keys = nlohmann::json::array({_key.PublicJwk});
    for (const auto& k : _retired) keys.push_back(k);
    return nlohmann::json{{"keys", keys}};
}

bool TestIdentityServer::Start() {
    auto* impl = _impl.get();
    // Routes are registered before the listening thread starts. Their lambdas keep this and impl,
    // so that thread must be joined before the object goes, which the destructor does through
    // Stop.
    impl->server.Get("/.well-known/openid-configuration",
                     [this](const httplib::Request&, httplib::Response& res) {
                         ++_keySetRequests;
                         nlohmann::json doc{{"issuer", BaseUrl()},
                                            {"authorization_endpoint", BaseUrl() + "/authorize"},
                                            {"token_endpoint", BaseUrl() + "/token"},
                                            {"jwks_uri", BaseUrl() + "/jwks"},
                                            {"authorization_response_iss_parameter_supported", true}};
                         res.set_content(doc.dump(), "application/json");
                     });
    impl->server.Get("/jwks", [this](const httplib::Request&, httplib::Response& res) {
        ++_keySetRequests;
        res.set_header("Cache-Control", "public, max-age=" + std::to_string(_keySetMaxAge.load()));
        res.set_content(PublishedKeys().dump(), "application/json");
    });
    impl->server.Get("/authorize", [this, impl](const httplib::Request& req, httplib::Response& res) {
        Script s = CurrentScript();
        const std::string redirect = req.get_param_value("redirect_uri");
        std::string state = s.State.empty() ? req.get_param_value("state") : s.State;
        if (s.answer == Answer::NoRedirect || redirect.empty()) {
            res.set_content("<p>Choose an account</p>", "text/html");
            return;
        }
        // The state goes into refusals as well as approvals, so the client can match an error to
        // its sign-in. The redirect address must have no query of its own, since the parameters
        // begin with "?".
        std::string location = redirect + "?state=" + PercentEncode(state);
        if (s.RedirectIssuer != "-")
            location += "&iss=" + PercentEncode(s.RedirectIssuer.empty() ? BaseUrl() : s.RedirectIssuer);
        if (s.answer == Answer::Deny) {
            location += "&error=access_denied";
        } else if (s.answer == Answer::Error) {
            location += "&error=server_error";
        } else {
            const std::string code = Jwt::RandomToken(16);
            {
                // The grant is stored before the redirect leaves, because the client may redeem
                // the code as soon as it sees it. It records what was asked here for /token to
                // compare.
                std::lock_guard lock(impl->mutex);
                impl->grants[code] = {req.get_param_value("nonce"), req.get_param_value("code_challenge"),
                                      redirect, req.get_param_value("client_id")};
            }
            location += "&code=" + PercentEncode(code);
        }
        res.status = 302;
        res.set_header("Location", location);
    });
    impl->server.Post("/token", [this, impl](const httplib::Request& req, httplib::Response& res) {
        Impl::Grant grant;
        {
            // Lookup and removal happen under one lock, so of two requests with the same code only
            // one gets the grant. Removal comes before the checks below, so a failed attempt
            // spends the code too.
            std::lock_guard lock(impl->mutex);
            auto it = impl->grants.find(req.get_param_value("code"));
            if (it == impl->grants.end()) {
                res.status = 400;
                res.set_content(R"({"error":"invalid_grant"})", "application/json");
                return;
            }
            grant = it->second;
            impl->grants.erase(it);  // codes are single-use
        }
        // The stored challenge must be the base64url SHA-256 of the verifier, so clients have to
        // use the S256 method; a plain challenge does not match.
        const bool pkceOk =
            Jwt::Base64UrlEncode(Jwt::Sha256(req.get_param_value("code_verifier"))) == grant.challenge;
        if (req.get_param_value("grant_type") != "authorization_code" ||
            req.get_param_value("client_id") != _clientId || grant.clientId != _clientId ||
            req.get_param_value("redirect_uri") != grant.redirectUri || !pkceOk) {
            res.status = 400;
            res.set_content(R"({"error":"invalid_grant"})", "application/json");
            return;
        }
        // Read again here, so a script set between the redirect and the exchange still shapes the
        // token. A fixed token skips only the claims and the signing; the code checks above apply
        // to it as well.
        Script s = CurrentScript();
        std::string token = s.FixedToken;
        if (token.empty()) {
            // Both times come from one clock reading: with ExpiresIn = -60, exp lies exactly a
            // minute before iat.
            const int64_t now = static_cast<int64_t>(std::time(nullptr));
            nlohmann::json claims{{"iss", s.Issuer.empty() ? BaseUrl() : s.Issuer},
                                  {"aud", s.Audience.empty() ? _clientId : s.Audience},
                                  {"sub", s.Subject},
                                  {"email", s.Email},
                                  {"iat", now},
                                  {"exp", now + s.ExpiresIn},
                                  {"nonce", s.Nonce.empty() ? grant.nonce : s.Nonce}};
            token = Jwt::SignRs256(claims, s.ForeignKey ? ForeignKey() : Key());
        }
        {
            std::lock_guard lock(impl->mutex);
            impl->lastToken = token;
        }
        // Refused requests returned earlier and are not counted. The count rises after lastToken
        // is stored, so a test that sees it rise can read the token.
        ++_exchanges;
        nlohmann::json answer{{"access_token", Jwt::RandomToken(16)},
                              {"token_type", "Bearer"},
                              {"expires_in", 3600},
                              {"id_token", token}};
        res.set_content(answer.dump(), "application/json");
    });
    // Binding is separate from listening so that the port is set before the thread starts and
    // BaseUrl is right once Start returns.
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) return false;
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    return true;
}

void TestIdentityServer::Stop() {
    // Browser threads are joined first, while the server still answers the requests they may be
    // waiting on. The list is swapped out so that the mutex is free during the joins, as the
    // handlers need it to finish those requests.
    std::vector<std::thread> browsers;
    {
        std::lock_guard lock(_impl->mutex);
        browsers.swap(_impl->browsers);
    }
    for (auto& t : browsers)
        if (t.joinable()) t.join();
    // Not joinable before a successful Start or after an earlier Stop, so the call then does
    // nothing here.
    if (_impl->thread.joinable()) {
        _impl->server.stop();
        _impl->thread.join();
    }
}

std::string TestIdentityServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_impl->port);
}

void TestIdentityServer::SetScript(Script script) {
    std::lock_guard lock(_impl->mutex);
    _impl->script = std::move(script);
}

TestIdentityServer::Script TestIdentityServer::CurrentScript() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->script;
}

std::string TestIdentityServer::LastIdToken() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->lastToken;
}

void TestIdentityServer::WriteKeySet(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::trunc);
    out << PublishedKeys().dump(2);
}

ProviderSettings TestIdentityServer::Settings(const std::filesystem::path& keySetFile) const {
    // The file holds the keys of this moment. After RotateKey it stays as it was until it is
    // written again, while /jwks serves the new set.
    WriteKeySet(keySetFile);
    ProviderSettings s;
    s.AuthorizationUrl = BaseUrl() + "/authorize";
    s.TokenUrl = BaseUrl() + "/token";
    s.ClientId = _clientId;
    s.ClientSecret = "test-secret";
    s.Issuers = {BaseUrl()};
    s.DiscoveryUrl = BaseUrl() + "/.well-known/openid-configuration";
    s.KeySetFile = keySetFile.string();
    s.RedirectTimeoutSeconds = 30;
    return s;
}

std::function<bool(const std::string&)> TestIdentityServer::Browser() {
    auto* impl = _impl.get();
    // Returns true before any request is made; a failure on the way ends the worker quietly, and
    // the client only notices that no redirect comes. The function keeps impl, so it must not be
    // called once the server object is gone.
    return [impl](const std::string& url) {
        std::lock_guard lock(impl->mutex);
        impl->browsers.emplace_back([url] {
            std::string origin, rest;
            if (!SplitUrl(url, origin, rest)) return;
            // The client does not follow redirects by default, so the 302 comes back here and its
            // Location is fetched by a second client.
            httplib::Client idp(origin);
            auto res = idp.Get(rest);
            if (!res || res->status != 302 || !res->has_header("Location")) return;
            std::string target = res->get_header_value("Location"), o2, r2;
            if (!SplitUrl(target, o2, r2)) return;
            httplib::Client app(o2);
            app.Get(r2);
        });
        return true;
    };
}

}  // namespace Platform::Identity
