#pragma once
// An identity provider's signing keys as the provider publishes them: the key set (JWKS) is
// fetched from its key-set address (given, or read from the "jwks_uri" of its discovery document)
// and kept for as long as the answer's cache headers allow. Providers rotate their keys, so a
// token naming a key we do not hold makes the set be fetched again at once, but no more than once
// per refetch interval: forged tokens with made-up key ids cannot make us hammer the provider. A
// pinned JWKS file, when configured, is the fallback (and, without an address, the only source).
// Thread-safe; a fetch is bounded by its time-out. Nothing here logs a token or a key.
#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"

namespace Server::Backend {

struct KeySetSettings {
    std::string DiscoveryUrl;
    std::string KeySetUrl;  // wins over the discovery document's when both are given
    std::string PinnedFile;
    // The least time between two fetches made for an unknown key id, and between retries of a
    // failed fetch.
    int64_t RefetchIntervalSeconds = 60;
    // Kept this long when the answer gives no cache headers; never longer than the maximum.
    int64_t DefaultMaxAgeSeconds = 300;
    int64_t MaxMaxAgeSeconds = 24 * 3600;
    double FetchTimeoutSeconds = 5;
};

class ProviderKeySet {
public:
    using Fetcher = std::function<Platform::HttpResponse(const std::string& url, double timeoutSeconds)>;

    // nowSeconds: a monotonic clock in seconds (real time when empty); fetch: GET over HTTP when
    // empty.
    explicit ProviderKeySet(KeySetSettings settings, std::function<int64_t()> nowSeconds = {},
                            Fetcher fetch = {});

    // The key of that id ("" for a token that names none: the only key of the set); none when
    // neither the published set nor the pinned file holds it.
    std::optional<nlohmann::json> FindKey(const std::string& keyId);

    // How long an answer with these headers may be kept, in seconds (0: not at all).
    static int64_t MaxAge(const Platform::HttpResponse& answer, int64_t fallback, int64_t cap);

    // Requests made so far (discovery documents and key sets).
    int Fetches() const;

private:
    // Fetches the key set (and first the discovery document when no address is known yet).
    bool Refresh(int64_t now);
    std::optional<std::string> KeySetAddress();

    KeySetSettings _settings;
    std::function<int64_t()> _now;
    Fetcher _fetch;
    mutable std::mutex _mutex;
    nlohmann::json _pinned;
    std::optional<nlohmann::json> _published;
    std::string _keySetUrl;
    int64_t _expiresAt = 0;
    int64_t _retryAfter = 0;           // after a failed fetch
    int64_t _nextUnknownKeyFetch = 0;  // after a fetch for an unknown key id
    int _fetches = 0;
};

}  // namespace Server::Backend
