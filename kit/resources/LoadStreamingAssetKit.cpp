/*
 * Opens bundles from the streaming-assets folder and registers the atlas found in each under the
 * bundle's name. A load passes two stages, opening the bundle and reading its atlas, and each
 * stage has a map of requests so that overlapping loads share the work. The two loaders differ in
 * what they leave behind: LoadAtlasAsync keeps the bundle open and its requests recorded, while
 * LoadAtlasConroutine releases both. Clear and ClearAll drop what is kept.
 */
#include "kit/resources/LoadStreamingAssetKit.h"

#include "platform/async/Awaitables.h"
#include "platform/engine/Log.h"

namespace Brisko::ResourceManager {

using Platform::AssetBundle;
using Platform::ResourceKind;

LoadStreamingAssetKit::LoadStreamingAssetKit(std::shared_ptr<AtlasRegistry> registry)
    : _allAtlas(std::move(registry)) {}

std::string LoadStreamingAssetKit::BundleFolder(const std::string& bundleName) {
    return "StreamingAssets/Android/" + bundleName;
}

AssetBundle::CreateRequestPtr LoadStreamingAssetKit::BundleRequest(const std::string& bundleName) {
    // Indexing creates an empty slot for a new name, and the reference lets the next line fill it
    // in place. A finished request stays in its slot, so a later call gets it back without opening
    // the bundle again.
    auto& slot = _isBundleCreateRequestLoading[bundleName];
    if (!slot) slot = AssetBundle::LoadFromFileAsync(BundleFolder(bundleName));
    return slot;
}

Platform::ResourceRequestPtr LoadStreamingAssetKit::AssetRequest(const std::string& bundleName,
                                                                 AssetBundle& bundle) {
    auto& slot = _isBundleRequestLoading[bundleName];
    // The asset has the same name as its bundle: "ui" is looked up inside the folder
    // "StreamingAssets/Android/ui".
    if (!slot) slot = bundle.LoadAssetAsync(bundleName, ResourceKind::Atlas);
    return slot;
}

Platform::Async::Task<AtlasPtr> LoadStreamingAssetKit::LoadAtlasAsync(
    std::string bundleName, std::function<void(float)> loadingProgress) {
    if (auto it = _allAtlas->find(bundleName); it != _allAtlas->end()) co_return it->second;
    auto bundleRequest = BundleRequest(bundleName);
    while (!bundleRequest->isDone) {
        // Progress covers the opening of the bundle only; reading the atlas afterwards reports
        // nothing, and an atlas already registered returns without a report.
        if (loadingProgress) loadingProgress(bundleRequest->progress());
        co_await Platform::Async::NextFrame();
    }
    AtlasPtr atlas;
    if (!bundleRequest->assetBundle) {
        Platform::Debug::LogError("Error!!! Bundle null " + bundleName);
    } else {
        auto assetRequest = AssetRequest(bundleName, *bundleRequest->assetBundle);
        while (!assetRequest->isDone()) co_await Platform::Async::NextFrame();
        // Another load of the same bundle may have finished first: share its atlas.
        if (auto it = _allAtlas->find(bundleName); it != _allAtlas->end()) co_return it->second;
        if (assetRequest->asset().atlas) {
            atlas = BriskoAtlas::FromJson(*assetRequest->asset().atlas, BundleFolder(bundleName));
            atlas->Setup();
        } else {
            Platform::Debug::LogError("bundle allData is null ");
        }
    }
    // This matters when the bundle failed to open, since that path has not looked at the registry
    // since its wait. If there is still no entry, the null atlas is registered, and later loads
    // return null until Clear removes it.
    if (auto it = _allAtlas->find(bundleName); it != _allAtlas->end()) co_return it->second;
    (*_allAtlas)[bundleName] = atlas;
    co_return atlas;
}

Platform::Async::Routine LoadStreamingAssetKit::LoadAtlasConroutine(std::string bundleName,
                                                                    std::function<void(AtlasPtr)> onLoaded) {
    if (auto it = _allAtlas->find(bundleName); it != _allAtlas->end()) {
        if (onLoaded) onLoaded(it->second);
        co_return;
    }
    auto bundleRequest = BundleRequest(bundleName);
    while (!bundleRequest->isDone) co_await Platform::Async::NextFrame();
    AtlasPtr atlas;
    if (auto bundle = bundleRequest->assetBundle) {
        auto assetRequest = AssetRequest(bundleName, *bundle);
        while (!assetRequest->isDone()) co_await Platform::Async::NextFrame();
        if (assetRequest->asset().atlas) {
            atlas = BriskoAtlas::FromJson(*assetRequest->asset().atlas, BundleFolder(bundleName));
            atlas->Setup();
        }
        bundle->Unload(false);
    }
    // An entry made during the waits wins over the atlas built here, so the callback receives what
    // the registry holds.
    if (auto it = _allAtlas->find(bundleName); it != _allAtlas->end())
        atlas = it->second;
    else
        (*_allAtlas)[bundleName] = atlas;
    // Both records go together, because the asset request came from the bundle that was just
    // unloaded. The next load after a Clear then opens the bundle anew.
    _isBundleCreateRequestLoading.erase(bundleName);
    _isBundleRequestLoading.erase(bundleName);
    if (onLoaded) onLoaded(atlas);
}

void LoadStreamingAssetKit::Clear(const std::string& atlasName) {
    if (auto it = _isBundleCreateRequestLoading.find(atlasName); it != _isBundleCreateRequestLoading.end()) {
        // Passing true unloads the loaded assets along with the bundle, unlike the false in
        // LoadAtlasConroutine. A request without a bundle has nothing to unload and is only
        // forgotten.
        if (it->second && it->second->assetBundle) it->second->assetBundle->Unload(true);
        _isBundleCreateRequestLoading.erase(it);
        _isBundleRequestLoading.erase(atlasName);
    }
    // Removed even when no request is recorded, which is the case after LoadAtlasConroutine. It
    // also clears a registered miss, so the name can be loaded again.
    _allAtlas->erase(atlasName);
}

// Unloads the recorded bundles and forgets their requests, but leaves the registry as it is.
void LoadStreamingAssetKit::ClearAll() {
    for (auto& [name, request] : _isBundleCreateRequestLoading)
        if (request && request->assetBundle) request->assetBundle->Unload(true);
    _isBundleCreateRequestLoading.clear();
    _isBundleRequestLoading.clear();
}

}  // namespace Brisko::ResourceManager
