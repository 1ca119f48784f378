#pragma once
// Stand-in for the hosted remote configuration: the "fetch" reads a local JSON object of key ->
// value from the first file that exists among the candidates (by default RemoteConfig.json in the
// data directory, then in the content folder) on a worker thread. No file, or a file that is not a
// JSON object, is a failed fetch and the game runs on its built-in values.
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/services/RemoteConfigService.h"

namespace Platform {

class LocalRemoteConfigService : public RemoteConfigService {
public:
    LocalRemoteConfigService();
    explicit LocalRemoteConfigService(std::vector<std::filesystem::path> candidates);
    ~LocalRemoteConfigService() override;

    bool CheckDependencies() override { return true; }
    std::string DefaultAppName() const override { return "[DEFAULT]"; }
    void SetDefaults(std::map<std::string, nlohmann::json> defaults) override;
    void FetchAsync(std::function<void(const RemoteFetchResult&)> onFetched) override;
    void ActivateAsync(std::function<void()> onActivated) override;
    std::optional<nlohmann::json> GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

    // Waits for a running fetch and its continuations (tests, shutdown).
    void Join();

private:
    std::vector<std::filesystem::path> _candidates;
    std::map<std::string, nlohmann::json> _defaults;
    // Written by the worker only; published to the main thread through the caller's atomic flag.
    std::map<std::string, nlohmann::json> _fetched;
    std::map<std::string, nlohmann::json> _active;
    std::thread _worker;
};

}  // namespace Platform
