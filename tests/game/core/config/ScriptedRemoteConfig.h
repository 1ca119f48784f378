#pragma once
// A remote-configuration client whose answers the test sets: the dependency check, the fetch result,
// the remote values. The fetch ends on the calling thread, or (onWorker) on a worker thread held until
// Release(), the way the hosted client finishes its fetch.
#include <future>
#include <map>
#include <string>
#include <thread>

#include "platform/services/RemoteConfigService.h"

namespace TestSupport {

class ScriptedRemoteConfig : public Platform::RemoteConfigService {
public:
    ~ScriptedRemoteConfig() override { Release(); }

    bool CheckDependencies() override { return dependencies; }
    std::string DefaultAppName() const override { return "[TEST]"; }
    void ReportUncaughtExceptionsAsFatal() override { ++fatalSwitches; }
    void SubscribeTokenReceived(std::function<void(const std::string&)> handler) override {
        onToken = std::move(handler);
    }
    void SetDefaults(std::map<std::string, nlohmann::json> values) override { defaults = std::move(values); }

    void FetchAsync(std::function<void(const Platform::RemoteFetchResult&)> onFetched) override {
        ++fetches;
        if (!onWorker) {
            onFetched(result);
            return;
        }
        auto gate = _gate.get_future();
        _worker = std::thread([this, onFetched = std::move(onFetched), gate = std::move(gate)]() mutable {
            gate.wait();
            onFetched(result);
        });
    }
    void ActivateAsync(std::function<void()> onActivated) override {
        activatedOn = std::this_thread::get_id();
        _active = remote;
        onActivated();
    }
    std::optional<nlohmann::json> GetValue(const std::string& key) const override {
        if (auto it = _active.find(key); it != _active.end()) return it->second;
        if (auto it = defaults.find(key); it != defaults.end()) return it->second;
        return std::nullopt;
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : defaults) keys.push_back(key);
        return keys;
    }

    // Lets a held worker fetch finish and waits for it.
    void Release() {
        if (!_worker.joinable()) return;
        _gate.set_value();
        _worker.join();
    }

    bool dependencies = true;
    bool onWorker = false;
    Platform::RemoteFetchResult result;
    std::map<std::string, nlohmann::json> remote;
    std::map<std::string, nlohmann::json> defaults;
    std::function<void(const std::string&)> onToken;
    int fatalSwitches = 0;
    int fetches = 0;
    std::thread::id activatedOn;

private:
    std::map<std::string, nlohmann::json> _active;
    std::promise<void> _gate;
    std::thread _worker;
};

}  // namespace TestSupport
