/*
 * Downloads remote bundles and turns the atlases inside them into entries of the registry given to
 * the constructor. SetupCloud has to finish first: it creates the manager and collects the bundle
 * names of the manifest. Both public loaders then run Load, which checks the registry, waits for
 * the download, builds the atlas and registers it. The manager, the names and the running
 * downloads are static, so instances share them.
 */
#include "kit/resources/LoadCloudKit.h"

#include "kit/core/Log.h"
#include "platform/async/Awaitables.h"

namespace Brisko::ResourceManager {

std::unique_ptr<AssetBundleManager> LoadCloudKit::_abm;
std::set<std::string> LoadCloudKit::_dicCloudBundle;
std::map<std::string, LoadCloudKit::BundleTask> LoadCloudKit::_dicCloudBundleDownloading;

LoadCloudKit::LoadCloudKit(std::shared_ptr<AtlasRegistry> registry) : _allAtlas(std::move(registry)) {}

Platform::Async::Routine LoadCloudKit::SetupCloud(std::string server, std::function<void(bool)> onDone) {
    _abm = std::make_unique<AssetBundleManager>();
    _abm->SetBaseAddress(std::move(server));
    // The raw pointer is kept to notice, after the wait, that a second SetupCloud or ResetForTests
    // has replaced the manager. In that case this call reports false, and the comparison below
    // comes before the pointer is used again.
    AssetBundleManager* manager = _abm.get();
    auto init = manager->Initialize();
    while (!init.IsCompleted()) co_await Platform::Async::NextFrame();
    const bool ok = init.Result() && _abm.get() == manager && manager->HasManifest();
    // Names are only added here, so a repeated setup keeps those of an earlier manifest.
    if (ok)
        for (const auto& name : manager->ManifestBundles()) _dicCloudBundle.insert(name);
    if (onDone) onDone(ok);
}

bool LoadCloudKit::IsCloudBundle(const std::string& bundleName) {
    return _dicCloudBundle.count(bundleName) != 0;
}

void LoadCloudKit::ResetForTests() {
    _abm.reset();
    _dicCloudBundle.clear();
    _dicCloudBundleDownloading.clear();
}

// The name is taken by value because the coroutine still needs it after it has been suspended.
Platform::Async::Task<AtlasPtr> LoadCloudKit::Load(std::string bundleName) {
    if (auto it = _allAtlas->find(bundleName); it != _allAtlas->end()) co_return it->second;
    if (!_abm) {
        Game::Log::Error("[LoadCloudKit] SetupCloud has not run; cannot load the remote atlas " + bundleName);
        co_return nullptr;
    }
    // Concurrent loads of one bundle share its download.
    BundleTask download = _dicCloudBundleDownloading[bundleName];
    if (!download) {
        // The file asked for carries the extension but the maps do not: "ui" downloads "ui.bundle"
        // and is recorded as "ui".
        download = std::make_shared<Platform::Async::Task<std::shared_ptr<Platform::AssetBundle>>>(
            _abm->GetBundle(bundleName + ".bundle"));
        _dicCloudBundleDownloading[bundleName] = download;
    }
    while (!download->IsCompleted()) co_await Platform::Async::NextFrame();
    // Another caller waiting on the same download may have registered the atlas during the wait.
    if (auto it = _allAtlas->find(bundleName); it != _allAtlas->end()) co_return it->second;
    std::shared_ptr<Platform::AssetBundle> bundle = download->Result();
    // Dropping the record here, before the result is checked, lets a later call start a new
    // download after a failure. IsDownloading therefore turns false while the assets are still
    // being read.
    _dicCloudBundleDownloading.erase(bundleName);
    AtlasPtr atlas;
    if (!bundle) {
        Game::Log::Error("[LoadCloudKit] The remote bundle " + bundleName + " could not be loaded");
        co_return nullptr;  // nothing registered: a later call tries again
    }
    // One atlas is kept per bundle: if several assets are atlases, the last one read is
    // registered. Assets of another kind are logged and skipped.
    for (const std::string& name : bundle->GetAllAssetNames()) {
        auto request = bundle->LoadAssetAsync(name, Platform::ResourceKind::Atlas);
        while (!request->isDone()) co_await Platform::Async::NextFrame();
        if (!request->asset().atlas) {
            Game::Log::Error("[LoadCloudKit] " + name + " in the remote bundle " + bundleName +
                             " is not an atlas");
            continue;
        }
        atlas = BriskoAtlas::FromJson(*request->asset().atlas, bundleName + "/" + name);
        atlas->Setup();
    }
    // The loop above suspends too, so the registry is checked once more; the first load to
    // register wins and the callers share its atlas.
    if (auto it = _allAtlas->find(bundleName); it != _allAtlas->end()) co_return it->second;
    (*_allAtlas)[bundleName] = atlas;
    bundle->Unload(false);  // the atlas stays; the bundle's folder is let go
    co_return atlas;
}

Platform::Async::Task<AtlasPtr> LoadCloudKit::LoadAtlasAsync(std::string bundleName) {
    return Load(std::move(bundleName));
}

Platform::Async::Routine LoadCloudKit::LoadAtlasConroutine(std::string bundleName,
                                                           std::function<void(AtlasPtr)> onLoaded) {
    auto task = Load(std::move(bundleName));
    while (!task.IsCompleted()) co_await Platform::Async::NextFrame();
    AtlasPtr atlas = task.Result();
    if (onLoaded) onLoaded(atlas);
}

}  // namespace Brisko::ResourceManager
