// The identity settings as a player's file gives them: one issuer or a list, the key-set sources,
// and whatever else is in the file ignored rather than thrown.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/identity/IdentitySettings.h"
#include "tests/platform/storage/StorageTestDir.h"

using Platform::Identity::IdentitySettings;

namespace {

// Splices the given JSON in as the "Google" value and loads the file. The stream closes at the end
// of its statement, before Load reads, and the directory object lives until Load has returned.
IdentitySettings LoadFrom(const std::string& google) {
    StorageTestDir dir;
    std::ofstream(dir.path() / "backend-settings.json") << R"({"Identity": {"Google": )" + google + "}}";
    return IdentitySettings::Load(dir.path());
}

TEST(IdentitySettings, IssuersAreOneTextOrAListAndKeySetsHaveThreeSources) {
    // issuers is the list expected after loading, with entries that are not text, or are empty,
    // dropped. verifier is true only in the rows that have both a usable issuer and a key source:
    // a key file, a discovery address or a key-set address. The third row also shows "Issuers"
    // accepted as a key beside "Issuer".
    struct Case {
        const char* name;
        std::string google;
        std::vector<std::string> issuers;
        bool verifier;
    } cases[] = {
        {"one issuer and a pinned file",
         R"({"ClientId":"c","Issuer":"https://accounts.google.com","KeySetFile":"k.json"})",
         {"https://accounts.google.com"},
         true},
        {"both of Google's forms",
         R"({"ClientId":"c","Issuer":["https://accounts.google.com","accounts.google.com"],"DiscoveryUrl":"https://accounts.google.com/.well-known/openid-configuration"})",
         {"https://accounts.google.com", "accounts.google.com"},
         true},
        {"a key-set address",
         R"({"ClientId":"c","Issuers":["https://idp"],"KeySetUrl":"https://idp/jwks"})",
         {"https://idp"},
         true},
        {"no key source", R"({"ClientId":"c","Issuer":"https://idp"})", {"https://idp"}, false},
        {"issuers of the wrong type",
         R"({"ClientId":"c","Issuer":[1,"",{"a":1},"https://idp"],"KeySetFile":"k"})",
         {"https://idp"},
         true},
        {"no issuer", R"({"ClientId":"c","Issuer":42,"KeySetFile":"k"})", {}, false},
    };
    for (const auto& c : cases) {
        const auto s = LoadFrom(c.google);
        EXPECT_EQ(s.Google.Issuers, c.issuers) << c.name;
        EXPECT_EQ(s.Google.VerifierConfigured(), c.verifier) << c.name;
        for (const auto& i : c.issuers) EXPECT_TRUE(s.Google.AcceptsIssuer(i)) << c.name;
        // An empty issuer must not match, even where the file lists "" or gives no issuer.
        EXPECT_FALSE(s.Google.AcceptsIssuer("")) << c.name;
        EXPECT_FALSE(s.Google.AcceptsIssuer("https://accounts.google.com/")) << c.name << ": exact text only";
    }
}

}  // namespace
