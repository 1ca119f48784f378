/*
 * Reads texts, templates, sprites and atlases from the resource store. Templates and sprites are
 * cached in this object, while atlases go into the registry passed to the constructor, under the
 * caller's key rather than the path. LoadAtlas does its work in one blocking call. The two forms
 * that run over frames check the registry, get a request from RequestFor, wait for it and hand it
 * to FinishAtlas, so overlapping loads of one key meet in one request and end with one atlas.
 */
#include "kit/resources/LoadResourceKit.h"

#include "platform/async/Awaitables.h"
#include "platform/engine/Log.h"

namespace Brisko::ResourceManager {

using Platform::ResourceKind;
using Platform::Resources;

LoadResourceKit::LoadResourceKit(std::shared_ptr<AtlasRegistry> registry) : _allAtlas(std::move(registry)) {}

std::optional<std::string> LoadResourceKit::LoadText(const std::string& path) {
    return Resources::LoadText(path);
}

LoadResourceKit::TemplatePtr LoadResourceKit::LoadPrefab(const std::string& path) {
    return Resources::LoadTemplate(path);
}

LoadResourceKit::TemplatePtr LoadResourceKit::LoadPrefab(const std::string& path, const std::string& name) {
    // The name alone decides a hit: a second call with the same name and another path returns the
    // first template.
    if (auto it = _allPrefabs.find(name); it != _allPrefabs.end()) return it->second;
    auto loaded = Resources::LoadTemplate(path);
    _allPrefabs[name] = loaded;
    return loaded;
}

Platform::Async::Task<LoadResourceKit::TemplatePtr> LoadResourceKit::LoadPrefabAsync(std::string path,
                                                                                     std::string name) {
    if (auto it = _allPrefabs.find(name); it != _allPrefabs.end()) co_return it->second;
    auto request = Resources::LoadAsync(path, ResourceKind::Template);
    while (!request->isDone()) co_await Platform::Async::NextFrame();
    auto loaded = request->asset().templ;
    // When two loads of one name overlap, the one that ends last leaves its template in the cache.
    _allPrefabs[name] = loaded;
    co_return loaded;
}

std::optional<Platform::SpriteRef> LoadResourceKit::LoadSprite(const std::string& path,
                                                               const std::string& texture,
                                                               const std::string& spriteName) {
    // The cache is keyed by texture, so the path matters only on the first call for that key.
    // Later calls look in the stored map, even if it came out empty.
    auto it = _allSprites.find(texture);
    if (it == _allSprites.end()) {
        std::map<std::string, Platform::SpriteRef> sprites;
        // Sprites are indexed by name; of two with the same name the later one stays.
        for (auto& s : Resources::LoadAllSprites(path)) sprites[s.name] = s;
        it = _allSprites.emplace(texture, std::move(sprites)).first;
    }
    auto s = it->second.find(spriteName);
    if (s == it->second.end()) return std::nullopt;
    return s->second;
}

AtlasPtr LoadResourceKit::LoadAtlas(const std::string& path, const std::string& key) {
    // An entry counts even when it holds null, so a miss recorded below is returned at once and
    // the store is not asked again.
    if (auto it = _allAtlas->find(key); it != _allAtlas->end()) return it->second;
    AtlasPtr atlas;
    if (auto doc = Resources::LoadAtlas(path)) {
        atlas = BriskoAtlas::FromJson(*doc, path);
        atlas->Setup();
    }
    (*_allAtlas)[key] = atlas;
    return atlas;
}

// Gives callers of the same key the request already running, or starts and records a new one. The
// record stays until FinishAtlas removes it, which is also what IsLoading reports.
Platform::ResourceRequestPtr LoadResourceKit::RequestFor(const std::string& path, const std::string& key) {
    if (auto it = _isLoadingAtlasFromResource.find(key); it != _isLoadingAtlasFromResource.end())
        return it->second;
    Platform::Debug::LogWarning("load resource " + path);
    auto request = Resources::LoadAsync(path, ResourceKind::Atlas);
    _isLoadingAtlasFromResource[key] = request;
    return request;
}

// Runs once for each waiting caller after the request is done. The first builds and registers the
// atlas and later ones pick it up from the registry. A null entry does not count here, so an atlas
// that did load replaces a miss recorded by LoadAtlas in the meantime.
AtlasPtr LoadResourceKit::FinishAtlas(const Platform::ResourceRequestPtr& request, const std::string& key) {
    // A load of the same key that finished first has registered the atlas already: share it.
    if (auto it = _allAtlas->find(key); it != _allAtlas->end() && it->second) return it->second;
    AtlasPtr atlas;
    if (request->asset().atlas) {
        atlas = BriskoAtlas::FromJson(*request->asset().atlas, request->asset().path);
        atlas->Setup();
        (*_allAtlas)[key] = atlas;
    }
    // The record goes only if it still holds this request; a newer load of the same key keeps its
    // own. It also goes after a miss, so the next call can try again.
    if (auto it = _isLoadingAtlasFromResource.find(key);
        it != _isLoadingAtlasFromResource.end() && it->second == request)
        _isLoadingAtlasFromResource.erase(it);
    return atlas;
}

Platform::Async::Task<AtlasPtr> LoadResourceKit::LoadAtlasAsync(std::string path, std::string key) {
    if (auto it = _allAtlas->find(key); it != _allAtlas->end()) co_return it->second;
    auto request = RequestFor(path, key);
    while (!request->isDone()) co_await Platform::Async::NextFrame();
    co_return FinishAtlas(request, key);
}

Platform::Async::Routine LoadResourceKit::LoadAtlasConroutine(std::string path, std::string key,
                                                              std::function<void(AtlasPtr)> onLoaded) {
    // For a registered key the callback runs without waiting a frame, and with null if the entry
    // is a recorded miss.
    if (auto it = _allAtlas->find(key); it != _allAtlas->end()) {
        if (onLoaded) onLoaded(it->second);
        co_return;
    }
    auto request = RequestFor(path, key);
    while (!request->isDone()) co_await Platform::Async::NextFrame();
    auto atlas = FinishAtlas(request, key);
    if (onLoaded) onLoaded(atlas);
}

}  // namespace Brisko::ResourceManager
