/*
 * Reads a flat set of configuration values from a local JSON object and serves them in two stages.
 * FetchAsync parses the first existing candidate file into _fetched, ActivateAsync copies that
 * into _active, and GetValue looks in _active before falling back to _defaults. Fetched values
 * therefore stay invisible until the caller activates them, which it should do after onFetched has
 * reported.
 */
#include "platform/services/LocalRemoteConfigService.h"

#include <chrono>
#include <fstream>

#include "platform/engine/Lockstep.h"
#include "platform/engine/Paths.h"
#include "platform/text/BoundedJson.h"

namespace Platform {

LocalRemoteConfigService::LocalRemoteConfigService()
    : LocalRemoteConfigService(
          {Paths::DataDir() / "RemoteConfig.json", Paths::ContentDir() / "RemoteConfig.json"}) {}

LocalRemoteConfigService::LocalRemoteConfigService(std::vector<std::filesystem::path> candidates)
    : _candidates(std::move(candidates)) {}

LocalRemoteConfigService::~LocalRemoteConfigService() {
    // The worker uses the members through this, so it has to finish before they are destroyed.
    Join();
}

void LocalRemoteConfigService::Join() {
    // A Join made from inside onFetched runs on the worker itself; a thread can't join itself, so
    // that call returns at once.
    if (_worker.joinable() && _worker.get_id() != std::this_thread::get_id()) _worker.join();
}

void LocalRemoteConfigService::SetDefaults(std::map<std::string, nlohmann::json> defaults) {
    _defaults = std::move(defaults);
}

void LocalRemoteConfigService::FetchAsync(std::function<void(const RemoteFetchResult&)> onFetched) {
    // Assigning to a std::thread that is still joinable ends the process, and two workers would
    // both write _fetched.
    Join();
    auto fetch = [this, onFetched = std::move(onFetched)] {
        RemoteFetchResult result;
        result.FetchTimeMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
        std::optional<std::filesystem::path> found;
        for (const auto& candidate : _candidates) {
            // With an error code, a path that can't be examined counts as absent instead of
            // throwing outside the try block below.
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                found = candidate;
                break;
            }
        }
        try {
            if (!found) throw std::runtime_error("no remote values file");
            std::ifstream in(*found, std::ios::binary);
            std::string parseError;
            const auto values = Platform::BoundedJson::ParseStream(in, &parseError);
            if (values.is_discarded()) throw std::runtime_error(found->string() + ": " + parseError);
            if (!values.is_object()) throw std::runtime_error(found->string() + " is not a JSON object");
            // Reached only after the whole file has parsed as an object, so a failed fetch leaves
            // the earlier values in place.
            _fetched.clear();
            for (const auto& [key, value] : values.items()) _fetched[key] = value;
        } catch (const std::exception& e) {
            result.Task = RemoteFetchResult::TaskState::Faulted;
            result.Status = RemoteFetchResult::LastFetchStatus::Failure;
            result.Reason = RemoteFetchResult::FailureReason::Error;
            result.Message = e.what();
        }
        if (onFetched) onFetched(result);
    };
    // In lockstep the values are read before the call returns, so every run sees them at the
    // same frame; otherwise a worker reads them while the game goes on.
    if (Lockstep::IsOn())
        fetch();
    else
        _worker = std::thread(std::move(fetch));
}

void LocalRemoteConfigService::ActivateAsync(std::function<void()> onActivated) {
    _active = _fetched;
    if (onActivated) onActivated();
}

std::optional<nlohmann::json> LocalRemoteConfigService::GetValue(const std::string& key) const {
    // With a default of 1 and an activated value of 5 for the same key, the answer is 5.
    if (const auto it = _active.find(key); it != _active.end()) return it->second;
    if (const auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return std::nullopt;
}

std::vector<std::string> LocalRemoteConfigService::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _defaults) keys.push_back(key);
    for (const auto& [key, value] : _active)
        if (!_defaults.contains(key)) keys.push_back(key);
    return keys;
}

}  // namespace Platform
