/*
 * Loads asset bundles from a mirror folder, and only those named in its manifest. Initialize reads
 * the manifest into _bundles; until it has succeeded, GetBundle returns null. Both are coroutines
 * that check their load request once a frame until it is done.
 */
#include "kit/resources/AssetBundleManager.h"

#include <nlohmann/json.hpp>

#include "kit/core/Log.h"
#include "platform/async/Awaitables.h"
#include "platform/text/BoundedJson.h"

namespace Brisko::ResourceManager {

// If the scheme is content:, the address content:remote/ui gives remote/ui. Another scheme gives
// an empty string, which both callers treat as having no mirror.
std::string AssetBundleManager::MirrorFolder() const {
    const std::string scheme = kMirrorScheme;
    if (!_baseAddress.starts_with(scheme)) return {};
    return _baseAddress.substr(scheme.size());
}

Platform::Async::Task<bool> AssetBundleManager::Initialize() {
    // Reset first, so a failed call leaves nothing from an earlier manifest for GetBundle to
    // serve.
    _hasManifest = false;
    _bundles.clear();
    if (_baseAddress.empty()) {
        Game::Log::Error(
            "[AssetBundleManager] No remote bundle address is set; remote atlases cannot be loaded");
        co_return false;
    }
    const std::string folder = MirrorFolder();
    if (folder.empty()) {
        Game::Log::Error("[AssetBundleManager] Cannot reach remote bundles at " + _baseAddress +
                         ": this build downloads no bundles (use a content: mirror)");
        co_return false;
    }
    auto request = Platform::Resources::LoadAsync(folder + "/manifest", Platform::ResourceKind::Text);
    while (!request->isDone()) co_await Platform::Async::NextFrame();
    if (!request->asset().text) {
        Game::Log::Error("[AssetBundleManager] No manifest at " + _baseAddress);
        co_return false;
    }
    const auto doc = Platform::BoundedJson::Parse(*request->asset().text);
    // The order matters: looking up an absent key in a const document is undefined, so contains
    // must come before the lookup.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array()) {
        Game::Log::Error("[AssetBundleManager] The manifest at " + _baseAddress + " is malformed");
        co_return false;
    }
    // Unusable entries are skipped without failing the load: ["ui", "", 3] leaves just ui. An
    // empty array still counts as a manifest.
    for (const auto& b : doc["bundles"])
        if (b.is_string() && !b.get<std::string>().empty()) _bundles.insert(b.get<std::string>());
    _hasManifest = true;
    co_return true;
}

Platform::Async::Task<std::shared_ptr<Platform::AssetBundle>> AssetBundleManager::GetBundle(
    std::string bundleName) {
    const std::string folder = MirrorFolder();
    // A call made before Initialize has finished ends here too, with the same message as an
    // unlisted name.
    if (!_hasManifest || folder.empty() || _bundles.count(bundleName) == 0) {
        Game::Log::Error("[AssetBundleManager] Bundle " + bundleName + " is not in the remote manifest");
        co_return nullptr;
    }
    auto request = Platform::AssetBundle::LoadFromFileAsync(folder + "/" + bundleName);
    while (!request->isDone) co_await Platform::Async::NextFrame();
    co_return request->assetBundle;
}

}  // namespace Brisko::ResourceManager
