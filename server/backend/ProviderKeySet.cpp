/*
 * Answers key lookups from a fetched key set held in memory, fetching again when it has expired or
 * lacks the wanted key, and falls back to a set read from a file. FindKey drives everything: it
 * holds the mutex and reads the clock once, Refresh finds the address, fetches and parses, and
 * MaxAge turns the answer's headers into an expiry time. Refresh and KeySetAddress change shared
 * state without locking, so they must be called with the mutex held. Since the lock is kept during
 * a fetch, other lookups wait until it ends.
 */
#include "server/backend/ProviderKeySet.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"
#include "platform/text/Jwt.h"
#include "server/backend/IdTokenVerifier.h"

namespace Server::Backend {

using namespace Platform;

namespace {

// Reads the one date form "Thu, 01 Jan 1970 00:01:00 GMT", which gives 60. Empty text, another
// form or trailing characters give none. timegm reads the fields as UTC, whatever the local time
// zone.
std::optional<int64_t> HttpDate(const std::string& text) {
    std::tm tm{};
    const char* end = ::strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
    if (!end || *end != '\0') return std::nullopt;
    return static_cast<int64_t>(::timegm(&tm));
}

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsHttpAddress(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

// The set when the text is a JWKS document: {"keys": [...]}.
std::optional<nlohmann::json> ParseKeySet(const std::string& text) {
    auto j = BoundedJson::Parse(text);
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) return std::nullopt;
    return j;
}

}  // namespace

ProviderKeySet::ProviderKeySet(KeySetSettings settings, std::function<int64_t()> nowSeconds, Fetcher fetch)
    : _settings(std::move(settings)), _now(std::move(nowSeconds)), _fetch(std::move(fetch)) {
    // A steady clock keeps expiry and retry times right when the system time is changed. These
    // times are compared with each other and not with calendar dates.
    if (!_now)
        _now = [] {
            return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                            std::chrono::steady_clock::now().time_since_epoch())
                                            .count());
        };
    if (!_fetch)
        _fetch = [](const std::string& url, double timeoutSeconds) {
            HttpRequest request;
            request.url = url;
            request.headers = {{"Accept", "application/json"}};
            request.timeoutSeconds = timeoutSeconds;
            return HttpClient::Fetch(std::move(request));
        };
    // The file is read once, here, so later changes to it are not seen. Without a file an empty
    // set stands in, and the final lookup in FindKey simply finds nothing.
    _pinned = _settings.PinnedFile.empty() ? nlohmann::json{{"keys", nlohmann::json::array()}}
                                           : IdTokenVerifier::LoadKeySet(_settings.PinnedFile);
}

// Cache-Control wins over Expires, and the fallback applies when neither gives an age. With
// "public, max-age=3600" and "Age: 600" the result is 3000, if the cap allows it. The cap must not
// be negative, since clamp needs its bounds in order.
int64_t ProviderKeySet::MaxAge(const HttpResponse& answer, int64_t fallback, int64_t cap) {
    std::optional<int64_t> age;
    const std::string control = Lower(answer.Header("Cache-Control"));
    size_t start = 0;
    while (start < control.size()) {
        size_t end = control.find(',', start);
        if (end == std::string::npos) end = control.size();
        std::string d = control.substr(start, end - start);
        while (!d.empty() && d.front() == ' ') d.erase(d.begin());
        while (!d.empty() && d.back() == ' ') d.pop_back();
        // Returns at once, so these directives win even when a max-age came before them.
        if (d == "no-store" || d == "no-cache") return 0;
        if (d.starts_with("max-age=")) {
            std::string v = d.substr(8);
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            age = CheckedNumber::FromText<int64_t>(v);
            if (!age) return 0;  // a directive we cannot read allows no caching
        }
        start = end + 1;
    }
    if (!age) {
        const std::string expires = answer.Header("Expires");
        if (expires.empty()) return std::clamp<int64_t>(fallback, 0, cap);
        const auto until = HttpDate(expires);
        const auto date = HttpDate(answer.Header("Date"));
        // An Expires value that is no date, such as "0", means already expired.
        if (!until) return 0;
        // Subtracting the answer's own Date cancels any difference between the two machines'
        // clocks. The local wall clock serves when that header is absent or unreadable.
        age = *until - (date ? *date : static_cast<int64_t>(std::time(nullptr)));
    }
    // Time the answer already spent in caches on the way counts against it.
    if (const auto already = CheckedNumber::FromText<int64_t>(answer.Header("Age")); already && *already > 0)
        age = CheckedNumber::SaturatingAdd(*age, -*already);
    // An age that came out negative, from a past Expires or a large Age, becomes 0, and the next
    // lookup fetches again.
    return std::clamp<int64_t>(*age, 0, cap);
}

// A configured address comes first, then one discovered earlier, then a request for the discovery
// document. A discovered address is kept for the life of the object; a failed discovery is not
// remembered, so the next Refresh asks again.
std::optional<std::string> ProviderKeySet::KeySetAddress() {
    if (!_settings.KeySetUrl.empty()) return _settings.KeySetUrl;
    if (!_keySetUrl.empty()) return _keySetUrl;
    if (_settings.DiscoveryUrl.empty()) return std::nullopt;
    ++_fetches;
    const auto answer = _fetch(_settings.DiscoveryUrl, _settings.FetchTimeoutSeconds);
    const auto doc = answer.Ok() ? BoundedJson::Parse(answer.body) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("jwks_uri") || !doc["jwks_uri"].is_string() ||
        !IsHttpAddress(doc["jwks_uri"].get<std::string>())) {
        Debug::LogWarning("[Backend] the identity provider's discovery document names no key-set address");
        return std::nullopt;
    }
    _keySetUrl = doc["jwks_uri"].get<std::string>();
    return _keySetUrl;
}

bool ProviderKeySet::Refresh(int64_t now) {
    auto fail = [&](const std::string& why) {
        // The keys we had stay in use; the next try waits, so a provider that is down is not asked
        // at every sign-in.
        _retryAfter = now + _settings.RefetchIntervalSeconds;
        Debug::LogWarning("[Backend] the identity provider's key set could not be fetched: " + why);
        return false;
    };
    const auto address = KeySetAddress();
    if (!address) return fail("no key-set address");
    ++_fetches;
    const auto answer = _fetch(*address, _settings.FetchTimeoutSeconds);
    if (!answer.Ok()) return fail(std::string(ToString(answer.error)) + " " + std::to_string(answer.status));
    auto set = ParseKeySet(answer.body);
    if (!set) return fail("the answer is not a key set");
    // State is replaced only after the answer has parsed, so a bad answer cannot displace keys
    // that work.
    _published = std::move(*set);
    // now was read before the request began, so the time spent fetching counts against the
    // lifetime.
    _expiresAt = now + MaxAge(answer, _settings.DefaultMaxAgeSeconds, _settings.MaxMaxAgeSeconds);
    _retryAfter = 0;
    return true;
}

std::optional<nlohmann::json> ProviderKeySet::FindKey(const std::string& keyId) {
    std::lock_guard lock(_mutex);
    const int64_t now = _now();
    const bool published = !_settings.KeySetUrl.empty() || !_settings.DiscoveryUrl.empty();
    bool refreshed = false;
    // Expired keys are not dropped: if this fetch fails, the lookup below still uses them. With
    // the default interval, a failure at second 1000 holds back the next try until 1060.
    if (published && (!_published || now >= _expiresAt) && now >= _retryAfter) refreshed = Refresh(now);
    if (_published)
        if (auto key = Jwt::FindKey(*_published, keyId)) return key;
    // A key we do not know yet: the provider may have rotated since we fetched.
    if (published && !refreshed && !keyId.empty() && now >= _nextUnknownKeyFetch && now >= _retryAfter) {
        // Set before fetching, so the interval applies even if the fetch succeeds without bringing
        // the key. A failure of the refresh above also blocks this branch, through _retryAfter. An
        // empty key id does not lead here.
        _nextUnknownKeyFetch = now + _settings.RefetchIntervalSeconds;
        if (Refresh(now))
            if (auto key = Jwt::FindKey(*_published, keyId)) return key;
    }
    // Reached also when a published set is held but lacks the key, so the pinned keys add to the
    // published ones.
    return Jwt::FindKey(_pinned, keyId);
}

int ProviderKeySet::Fetches() const {
    std::lock_guard lock(_mutex);
    return _fetches;
}

}  // namespace Server::Backend
