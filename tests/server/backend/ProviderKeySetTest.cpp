// The provider's published keys: fetched by address or through the discovery document, kept by
// the cache headers, fetched again once for a key id we do not hold (and no more often than the
// interval allows), with the pinned file as the fallback when the provider cannot be reached.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/text/Jwt.h"
#include "server/backend/ProviderKeySet.h"
#include "tests/platform/storage/StorageTestDir.h"

using namespace Platform;
using namespace Server::Backend;
using json = nlohmann::json;

namespace {

// All keys share the same n and e. These tests look keys up by id and check no signature, so only
// kid has to differ.
json Jwk(const std::string& kid) {
    return json{{"kty", "RSA"}, {"kid", kid}, {"n", "AQAB"}, {"e", "AQAB"}};
}

json Set(std::initializer_list<const char*> kids) {
    json keys = json::array();
    for (const char* k : kids) keys.push_back(Jwk(k));
    return json{{"keys", keys}};
}

// A provider on paper: what each address answers, and a count of the requests.
struct FakeProvider {
    // Looked up at each request, so a test can change an answer after the key set has been made.
    std::map<std::string, HttpResponse> answers;
    std::vector<std::string> asked;
    // The returned function holds a pointer to this provider, which must therefore outlive the key
    // set using it. The address is noted before the lookup, so failed requests count too. An
    // address with no answer acts like an unreachable server: status 0 and a connection error.
    ProviderKeySet::Fetcher Fetcher() {
        return [this](const std::string& url, double) {
            asked.push_back(url);
            auto it = answers.find(url);
            if (it == answers.end()) return HttpResponse{0, {}, HttpErrorKind::Connection, "refused", {}};
            return it->second;
        };
    }
    // Replaces the whole previous answer, headers included. An empty cacheControl leaves the
    // header out.
    void Publish(const json& set, std::string cacheControl = "max-age=600") {
        HttpResponse r;
        r.status = 200;
        r.body = set.dump();
        if (!cacheControl.empty()) r.headers = {{"Cache-Control", cacheControl}};
        answers["https://idp.test/jwks"] = r;
    }
};

class ProviderKeySetTest : public ::testing::Test {
protected:
    ProviderKeySet Make(KeySetSettings s = {}) {
        // The default address is filled in only when no source is given at all; otherwise a set
        // with just a pinned file would start fetching.
        if (s.KeySetUrl.empty() && s.DiscoveryUrl.empty() && s.PinnedFile.empty())
            s.KeySetUrl = "https://idp.test/jwks";
        // The clock reads the fixture's now at each call, so advancing now ages key sets that
        // already exist.
        return ProviderKeySet(
            s, [this] { return now; }, provider.Fetcher());
    }
    FakeProvider provider;
    int64_t now = 1000;
};

}  // namespace

TEST_F(ProviderKeySetTest, KeepsTheSetForItsMaxAgeAndFetchesAgainAfter) {
    provider.Publish(Set({"k1"}), "public, max-age=600, must-revalidate");
    auto keys = Make();
    EXPECT_TRUE(keys.FindKey("k1"));
    // Fetched at 1000 with 600 seconds to live: 1599 is still fresh, and the 2 seconds added below
    // make 1601, which is past the end.
    now += 599;
    EXPECT_TRUE(keys.FindKey("k1"));
    EXPECT_EQ(provider.asked.size(), 1u) << "fresh for its max-age";
    now += 2;
    provider.Publish(Set({"k2"}));
    EXPECT_TRUE(keys.FindKey("k2"));
    EXPECT_EQ(provider.asked.size(), 2u);
    EXPECT_FALSE(keys.FindKey("k1")) << "a key the provider withdrew is gone with the old set";
}

TEST_F(ProviderKeySetTest, AnUnknownKeyIdFetchesOnceAndNoMoreOftenThanTheInterval) {
    provider.Publish(Set({"old"}), "max-age=86400");
    auto keys = Make();
    ASSERT_TRUE(keys.FindKey("old"));
    // The provider rotates within the cache time: the new key is found at the first token.
    provider.Publish(Set({"new", "old"}), "max-age=86400");
    // The set is fresh for a day, so only the unknown id can cause this second request. It goes
    // out at once, with no time passed: the first ordinary fetch does not hold it back.
    EXPECT_TRUE(keys.FindKey("new"));
    EXPECT_EQ(provider.asked.size(), 2u);
    // Forged tokens with made-up ids cannot make us ask again and again.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(keys.FindKey("made-up-" + std::to_string(i)));
    EXPECT_EQ(provider.asked.size(), 2u);
    // Far short of the day the set stays fresh, so the third request comes from the unknown id and
    // not from expiry.
    now += 61;
    EXPECT_FALSE(keys.FindKey("made-up-again"));
    EXPECT_EQ(provider.asked.size(), 3u) << "once the interval is over, an unknown id may ask again";
    EXPECT_TRUE(keys.FindKey("new")) << "the known keys stay in use meanwhile";
}

TEST_F(ProviderKeySetTest, ReadsTheKeySetAddressFromTheDiscoveryDocumentOnce) {
    HttpResponse doc;
    doc.status = 200;
    doc.body = json{{"issuer", "https://idp.test"}, {"jwks_uri", "https://idp.test/jwks"}}.dump();
    provider.answers["https://idp.test/.well-known/openid-configuration"] = doc;
    // no-cache gives the set no lifetime, so each lookup fetches it again. That shows whether the
    // document's address is remembered apart from the keys.
    provider.Publish(Set({"k1"}), "no-cache");
    KeySetSettings s;
    s.DiscoveryUrl = "https://idp.test/.well-known/openid-configuration";
    auto keys = Make(s);
    EXPECT_TRUE(keys.FindKey("k1"));
    EXPECT_TRUE(keys.FindKey("k1"));
    EXPECT_EQ(provider.asked, (std::vector<std::string>{"https://idp.test/.well-known/openid-configuration",
                                                        "https://idp.test/jwks", "https://idp.test/jwks"}))
        << "no-cache: the set is asked for every time, the document once";
}

TEST_F(ProviderKeySetTest, ThePinnedFileIsTheFallbackWhenTheProviderCannotBeReached) {
    StorageTestDir dir;
    const auto pinned = dir.path() / "keys.json";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before a key set reads it.
    std::ofstream(pinned) << Set({"pinned"}).dump();
    KeySetSettings s;
    s.KeySetUrl = "https://idp.test/jwks";
    s.PinnedFile = pinned.string();
    auto keys = Make(s);  // nothing is published: every fetch fails
    EXPECT_TRUE(keys.FindKey("pinned"));
    EXPECT_FALSE(keys.FindKey("other"));
    // Two lookups, one request: not even the unknown id in the second one sets off another try
    // while the clock stands still.
    EXPECT_EQ(provider.asked.size(), 1u) << "a failed fetch is not retried at once";

    // Pinned alone, without an address, it is the whole source and nothing is fetched.
    KeySetSettings only;
    only.PinnedFile = pinned.string();
    auto offline = Make(only);
    EXPECT_TRUE(offline.FindKey("pinned"));
    EXPECT_TRUE(offline.FindKey("")) << "a token naming no key takes the only key";
    // Both key sets share one provider, so an unchanged count means the offline one asked nothing.
    EXPECT_EQ(provider.asked.size(), 1u);
}

TEST_F(ProviderKeySetTest, BrokenAnswersKeepTheKeysWeHave) {
    provider.Publish(Set({"k1"}), "max-age=10");
    auto keys = Make();
    ASSERT_TRUE(keys.FindKey("k1"));
    // One text that is not JSON, then three that are JSON of the wrong shape: a bare list, keys
    // that is no list, and a plain string.
    const char* bodies[] = {"not json", "[1,2]", R"({"keys":5})", R"("keys")"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        // Ten times the max-age, so the held set has expired on each pass and the broken body is
        // what a new fetch would bring.
        now += 100;
        // Only the body changes; status 200 and the headers stay, so the answer looks successful
        // until it is read.
        provider.answers["https://idp.test/jwks"].body = body;
        EXPECT_TRUE(keys.FindKey("k1"));
    }
    // A set whose keys are not of the expected shape is read without a fault, and holds nothing.
    now += 100;
    // Unlike the bodies above, this one does have a list under keys, so it replaces the old set.
    // None of its entries is usable: a numeric id, a number, and a bare string that must not pass
    // for the key k1.
    provider.answers["https://idp.test/jwks"].body = R"({"keys":[{"kid":7,"kty":"RSA"},5,"k1"]})";
    EXPECT_FALSE(keys.FindKey("k1"));
    // With no key held, a token naming no key finds nothing, where a set of exactly one key would
    // have supplied it.
    EXPECT_FALSE(keys.FindKey(""));
}

TEST(ProviderKeySetMaxAge, ReadsTheCacheHeaders) {
    // Without headers the default of 300 applies, but a header that is there and cannot be read
    // gives 0, so the set is not kept on a guess. Age is taken off max-age: 100 - 30 = 70. Expires
    // counts from Date, 11:00 - 10:00 = 3600, and never goes below 0. A readable 9999999 is cut to
    // the cap of 86400, while a number too large for int64 counts as unreadable.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> headers;
        int64_t expected;
    } cases[] = {
        {"none", {}, 300},
        {"max-age", {{"Cache-Control", "public, max-age=21600"}}, 21600},
        {"name in another case", {{"cache-control", "Max-Age=50"}}, 50},
        {"quoted", {{"Cache-Control", "max-age=\"40\""}}, 40},
        {"age already spent", {{"Cache-Control", "max-age=100"}, {"Age", "30"}}, 70},
        {"no-store", {{"Cache-Control", "no-store, max-age=100"}}, 0},
        {"no-cache", {{"Cache-Control", "no-cache"}}, 0},
        {"unreadable max-age", {{"Cache-Control", "max-age=soon"}}, 0},
        {"huge max-age", {{"Cache-Control", "max-age=99999999999999999999"}}, 0},
        {"capped", {{"Cache-Control", "max-age=9999999"}}, 86400},
        {"expires after date",
         {{"Date", "Mon, 28 Dec 2026 10:00:00 GMT"}, {"Expires", "Mon, 28 Dec 2026 11:00:00 GMT"}},
         3600},
        {"expires unreadable", {{"Expires", "0"}}, 0},
        {"expires in the past",
         {{"Date", "Mon, 28 Dec 2026 10:00:00 GMT"}, {"Expires", "Mon, 28 Dec 2026 09:00:00 GMT"}},
         0},
        {"max-age wins over expires",
         {{"Cache-Control", "max-age=5"},
          {"Date", "Mon, 28 Dec 2026 10:00:00 GMT"},
          {"Expires", "Mon, 28 Dec 2026 11:00:00 GMT"}},
         5},
    };
    for (const auto& c : cases) {
        HttpResponse r;
        r.headers = c.headers;
        // The second argument is the lifetime used when no header speaks, the third the upper
        // limit, both in seconds.
        EXPECT_EQ(ProviderKeySet::MaxAge(r, 300, 86400), c.expected) << c.name;
    }
}
