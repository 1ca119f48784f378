#pragma once
// Loads atlases, templates, sprites and texts from the built-in resource store (resource paths
// under the content folder, no extension) into the shared atlas registry and its own caches.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kit/resources/BriskoAtlas.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/engine/Resources.h"

namespace Brisko::ResourceManager {

class LoadResourceKit {
public:
    using TemplatePtr = std::shared_ptr<const Platform::Template>;

    explicit LoadResourceKit(std::shared_ptr<AtlasRegistry> registry);

    // The text at that resource path, or none.
    static std::optional<std::string> LoadText(const std::string& path);
    // No caching; none when absent.
    static TemplatePtr LoadPrefab(const std::string& path);
    // Cached under name, a miss included (a later call with that name returns none at once).
    TemplatePtr LoadPrefab(const std::string& path, const std::string& name);
    // As above, loading over frames; two calls for one name before the first ends both load.
    Platform::Async::Task<TemplatePtr> LoadPrefabAsync(std::string path, std::string name);

    // The named sprite of the sprites at path; the first call for a texture key reads them all.
    std::optional<Platform::SpriteRef> LoadSprite(const std::string& path, const std::string& texture,
                                                  const std::string& spriteName);

    // The registered atlas for key, or loads, sets up and registers it (a miss too).
    AtlasPtr LoadAtlas(const std::string& path, const std::string& key);
    // Over frames; concurrent loads of one key share one request; a miss is not registered.
    Platform::Async::Task<AtlasPtr> LoadAtlasAsync(std::string path, std::string key);
    // The per-frame routine form; onLoaded gets the atlas (none on a miss) at the end.
    Platform::Async::Routine LoadAtlasConroutine(std::string path, std::string key,
                                                 std::function<void(AtlasPtr)> onLoaded);

    bool IsLoading(const std::string& key) const { return _isLoadingAtlasFromResource.count(key) != 0; }

private:
    Platform::ResourceRequestPtr RequestFor(const std::string& path, const std::string& key);
    AtlasPtr FinishAtlas(const Platform::ResourceRequestPtr& request, const std::string& key);

    std::map<std::string, std::map<std::string, Platform::SpriteRef>> _allSprites;
    std::map<std::string, TemplatePtr> _allPrefabs;
    std::shared_ptr<AtlasRegistry> _allAtlas;
    std::map<std::string, Platform::ResourceRequestPtr> _isLoadingAtlasFromResource;
};

}  // namespace Brisko::ResourceManager
