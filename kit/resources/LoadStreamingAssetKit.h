#pragma once
// Loads atlases from bundles in the streaming-assets folder: the bundle bundleName is the content
// folder "StreamingAssets/Android/<bundleName>", and its atlas is the atlas resource of the same
// name inside it. Bundles stay loaded (and their requests recorded) until Clear or ClearAll.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kit/resources/BriskoAtlas.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/engine/Resources.h"

namespace Brisko::ResourceManager {

class LoadStreamingAssetKit {
public:
    explicit LoadStreamingAssetKit(std::shared_ptr<AtlasRegistry> registry);

    static std::string BundleFolder(const std::string& bundleName);

    Platform::Async::Task<AtlasPtr> LoadAtlasAsync(std::string bundleName,
                                                   std::function<void(float)> loadingProgress = {});
    // Reports no progress and logs nothing; unloads the bundle (keeping the atlas) and forgets
    // both requests at the end.
    Platform::Async::Routine LoadAtlasConroutine(std::string bundleName,
                                                 std::function<void(AtlasPtr)> onLoaded);

    void Clear(const std::string& atlasName);
    void ClearAll();

    bool HasBundleRequest(const std::string& bundleName) const {
        return _isBundleCreateRequestLoading.count(bundleName) != 0;
    }

private:
    Platform::AssetBundle::CreateRequestPtr BundleRequest(const std::string& bundleName);
    Platform::ResourceRequestPtr AssetRequest(const std::string& bundleName, Platform::AssetBundle& bundle);

    std::shared_ptr<AtlasRegistry> _allAtlas;
    std::map<std::string, Platform::AssetBundle::CreateRequestPtr> _isBundleCreateRequestLoading;
    std::map<std::string, Platform::ResourceRequestPtr> _isBundleRequestLoading;
};

}  // namespace Brisko::ResourceManager
