/*
 * Builds the identity settings from the data directory's JSON file and the environment. Load finds
 * the "Identity" object, or uses an empty one, and passes it to Read once per provider; Read
 * overlays what it finds on the struct's defaults. A missing or unusable file is therefore no
 * special case: the environment secrets and the range check still apply.
 */
#include "platform/identity/IdentitySettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/text/BoundedJson.h"

namespace Platform::Identity {

namespace {

void Read(const nlohmann::json& j, const char* name, const char* secretEnv, const std::filesystem::path& dir,
          ProviderSettings& out) {
    if (j.contains(name) && j[name].is_object()) {
        const auto& p = j[name];
        // A key that is absent or not a string leaves the field as it was, which is how Scope
        // keeps its default.
        auto text = [&](const char* key, std::string& field) {
            if (p.contains(key) && p[key].is_string()) field = p[key].get<std::string>();
        };
        text("AuthorizationUrl", out.AuthorizationUrl);
        text("TokenUrl", out.TokenUrl);
        text("ClientId", out.ClientId);
        text("ClientSecret", out.ClientSecret);
        text("Scope", out.Scope);
        // "Issuer" may be one text or a list of them.
        for (const char* key : {"Issuer", "Issuers"}) {
            // Both keys are read and their entries added up; empty texts are dropped so that they
            // do not make the issuer list look configured.
            if (!p.contains(key)) continue;
            const auto& v = p[key];
            if (v.is_string() && !v.get<std::string>().empty()) out.Issuers.push_back(v.get<std::string>());
            if (v.is_array())
                for (const auto& i : v)
                    if (i.is_string() && !i.get<std::string>().empty())
                        out.Issuers.push_back(i.get<std::string>());
        }
        text("DiscoveryUrl", out.DiscoveryUrl);
        text("KeySetUrl", out.KeySetUrl);
        text("KeySetFile", out.KeySetFile);
        // Takes any number here; the check at the end of Read turns 0, -5 or 601 into 180 and
        // keeps 600.
        if (p.contains("RedirectTimeoutSeconds") && p["RedirectTimeoutSeconds"].is_number())
            out.RedirectTimeoutSeconds = p["RedirectTimeoutSeconds"].get<double>();
    }
    // Runs even without a JSON section. The environment wins over the file, but a variable set to
    // nothing does not erase the file's secret.
    if (const char* secret = std::getenv(secretEnv); secret && *secret) out.ClientSecret = secret;
    // With dir "data", "keys.json" becomes "data/keys.json". An empty name is skipped: joined to
    // dir it would no longer be empty, and VerifierConfigured would count it as a key source.
    if (!out.KeySetFile.empty() && std::filesystem::path(out.KeySetFile).is_relative())
        out.KeySetFile = (dir / out.KeySetFile).string();
    // A wait without an end would hold the sign-in for ever.
    if (!(out.RedirectTimeoutSeconds > 0) || out.RedirectTimeoutSeconds > 600)
        out.RedirectTimeoutSeconds = 180;
}

}  // namespace

IdentitySettings IdentitySettings::Load(const std::filesystem::path& dir) {
    IdentitySettings s;
    nlohmann::json identity = nlohmann::json::object();
    std::ifstream in(dir / "backend-settings.json");
    // A file that cannot be opened is passed over without a log line, leaving the providers
    // without addresses or client ids.
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        auto j = Platform::BoundedJson::Parse(ss.str());
        if (j.is_object() && j.contains("Identity") && j["Identity"].is_object()) {
            identity = j["Identity"];
        } else if (j.is_discarded()) {
            Debug::LogError(
                "[Identity] backend-settings.json is not JSON; no identity provider is configured");
        }
    }
    Read(identity, "Google", "MOORVALE_GOOGLE_CLIENT_SECRET", dir, s.Google);
    Read(identity, "Apple", "MOORVALE_APPLE_CLIENT_SECRET", dir, s.Apple);
    Read(identity, "Facebook", "MOORVALE_FACEBOOK_CLIENT_SECRET", dir, s.Facebook);
    auto text = [&](const char* key, std::string& field) {
        if (identity.contains(key) && identity[key].is_string()) field = identity[key].get<std::string>();
    };
    text("SignInServiceUrl", s.SignInServiceUrl);
    text("LoginFunctionKey", s.LoginFunctionKey);
    text("LinkFunctionKey", s.LinkFunctionKey);
    return s;
}

}  // namespace Platform::Identity
