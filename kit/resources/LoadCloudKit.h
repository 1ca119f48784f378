#pragma once
// Loads atlases from remote bundles through an asset-bundle manager. SetupCloud must have run
// (with a base address) before a load; without it a load logs an error and yields none.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "kit/resources/AssetBundleManager.h"
#include "kit/resources/BriskoAtlas.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"

namespace Brisko::ResourceManager {

class LoadCloudKit {
public:
    explicit LoadCloudKit(std::shared_ptr<AtlasRegistry> registry);

    // Makes the manager, gives it the base address and reads the remote manifest; onDone gets
    // whether that worked.
    static Platform::Async::Routine SetupCloud(std::string server, std::function<void(bool)> onDone = {});
    static bool IsCloudBundle(const std::string& bundleName);

    Platform::Async::Task<AtlasPtr> LoadAtlasAsync(std::string bundleName);
    Platform::Async::Routine LoadAtlasConroutine(std::string bundleName,
                                                 std::function<void(AtlasPtr)> onLoaded);

    bool IsDownloading(const std::string& bundleName) const {
        return _dicCloudBundleDownloading.count(bundleName) != 0;
    }
    // Forgets the manager and the manifest (tests).
    static void ResetForTests();

private:
    using BundleTask = std::shared_ptr<Platform::Async::Task<std::shared_ptr<Platform::AssetBundle>>>;
    Platform::Async::Task<AtlasPtr> Load(std::string bundleName);

    std::shared_ptr<AtlasRegistry> _allAtlas;
    static std::unique_ptr<AssetBundleManager> _abm;
    static std::set<std::string> _dicCloudBundle;
    static std::map<std::string, BundleTask> _dicCloudBundleDownloading;
};

}  // namespace Brisko::ResourceManager
