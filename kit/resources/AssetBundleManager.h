#pragma once
// Where remote atlas bundles come from. The base address is a setting, empty by default. This
// build downloads nothing: an address of the form "content:<folder>" names a mirror of the remote
// bundles inside the content folder (its manifest is the text "<folder>/manifest", JSON
// {"bundles": ["name.bundle", ...]}, and each bundle the folder "<folder>/<name>"); any other
// address fails its initialisation with an error logged.
#include <memory>
#include <set>
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Resources.h"

namespace Brisko::ResourceManager {

class AssetBundleManager {
public:
    AssetBundleManager() = default;

    void SetBaseAddress(std::string address) { _baseAddress = std::move(address); }
    const std::string& BaseAddress() const { return _baseAddress; }

    // Reads the manifest; false (logged) when there is no usable address or manifest.
    Platform::Async::Task<bool> Initialize();
    bool HasManifest() const { return _hasManifest; }
    const std::set<std::string>& ManifestBundles() const { return _bundles; }

    // The bundle of that name (as the manifest lists it) once loaded, none when it cannot be.
    Platform::Async::Task<std::shared_ptr<Platform::AssetBundle>> GetBundle(std::string bundleName);

    static constexpr const char* kMirrorScheme = "content:";

private:
    std::string MirrorFolder() const;

    std::string _baseAddress;
    bool _hasManifest = false;
    std::set<std::string> _bundles;
};

}  // namespace Brisko::ResourceManager
