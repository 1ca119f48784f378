#pragma once
// Remote configuration: registers the built-in defaults of every key, fetches and activates the
// remote values once per run, and answers typed reads with built-in fallbacks. Until the fetch has
// completed (or when it failed) every getter answers its fallback.
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "game/core/config/RemoteConfigKey.h"
#include "platform/services/RemoteConfigService.h"

namespace Brisko::Analytics {

class FirebaseManager {
public:
    static FirebaseManager& Instance();

    // Set by the worker that activated the fetched values; read with acquire by everyone else.
    static inline std::atomic<bool> IsAvalable{false};
    static inline std::atomic<bool> IsRemoteConfigAvailable{false};

    // The service client; the local stand-in unless one is set before Init.
    void SetService(std::shared_ptr<Platform::RemoteConfigService> service);
    // Runs after a successful set-up: the analytics facade sends what it queued meanwhile.
    void SetOnAvailable(std::function<void()> onAvailable);

    // Main thread. Ready when the set-up has ended, successfully or not; onDone runs then too.
    // The fetch itself goes on in the background (watch IsRemoteConfigAvailable).
    std::shared_future<void> Init(std::function<void()> onDone = {});
    bool IsInitDone() const;
    virtual void InitRemoteConfig();
    void FetchRemoteConfigAsync();
    void FetchComplete(const Platform::RemoteFetchResult& result);

    int GetIntConfig(RemoteConfigKey key, int defaultValue = 0) const;
    float GetFloatConfig(RemoteConfigKey key, float defaultValue = 0) const;
    bool GetBoolConfig(RemoteConfigKey key, bool defaultValue = false) const;
    std::string GetStringConfig(RemoteConfigKey key, const std::string& defaultValue = {}) const;

    static int GetIntDefaultConfig(RemoteConfigKey key);
    static float GetFloatDefaultConfig(RemoteConfigKey key);
    static std::string GetStringDefaultConfig(RemoteConfigKey key);
    static bool GetBoolDefaultConfig(RemoteConfigKey) { return false; }
    template <class V>
    static bool IsNullOrDefault(const V& value) {
        return value == V{};
    }

    void DisplayAllKeys() const;
    // The token is never written to the log.
    void FirebaseMessaging_TokenReceived(const std::string& token);

    // Tests: waits for the fetch, drops the service and clears both flags.
    void ResetForTests();

    virtual ~FirebaseManager();

protected:
    FirebaseManager() = default;

private:
    std::shared_ptr<Platform::RemoteConfigService> _service;
    std::function<void()> _onAvailable;
    std::atomic<bool> _initDone{false};
};

}  // namespace Brisko::Analytics
