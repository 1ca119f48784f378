#pragma once
// The built-in resource store over the content folder. Resource paths are relative to the content
// root and carry no extension ("Configs/ConfigShop", "Atlas/Shop"). A path that would leave the
// root (absolute, "..", a symbolic link pointing outside) is refused with an error logged, and
// reads as absent. Loads come in two forms: at once, or as a request that is finished by the
// frame loop on a later frame (checked once per frame by the caller).
//
// Kinds and their files:
//   text      <path>.txt / .json / .tsv / .csv / .bytes / .xml (first that exists)
//   template  <path>.json (see Template.h)
//   atlas     <path>.atlas (JSON: lists of sprites, templates, data assets and texts)
//   sprites   <path>.png (one sprite), or every .png directly in the folder <path> (by name)
// A bundle is a folder of content loaded as a unit (see AssetBundle).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Template;

// A sprite by name and the resource path of its picture.
struct SpriteRef {
    std::string name;
    std::string path;
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

enum class ResourceKind { Text, Template, Atlas };

// What an asynchronous load hands back. Only the field of the requested kind is ever set.
struct LoadedResource {
    ResourceKind kind = ResourceKind::Text;
    std::string path;
    std::optional<std::string> text;
    std::shared_ptr<const Template> templ;
    std::optional<nlohmann::json> atlas;
    bool found() const { return text.has_value() || templ != nullptr || atlas.has_value(); }
};

class ResourceRequest {
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.0f; }
    // The loaded resource once done (found() is false when there was none).
    const LoadedResource& asset() const { return _asset; }

private:
    friend class Resources;
    friend class AssetBundle;
    bool _done = false;
    LoadedResource _asset;
};
using ResourceRequestPtr = std::shared_ptr<const ResourceRequest>;

class Resources {
public:
    // The file of a resource path with one of the extensions, when it exists inside the content
    // root. An unsafe path is refused and logged; a missing one is none without a log.
    static std::optional<std::filesystem::path> Locate(std::string_view resourcePath,
                                                       const std::vector<std::string>& extensions);
    // Plain relative names only: no root, no "." or "..", no empty parts, no backslash or NUL.
    static bool IsSafeResourcePath(std::string_view resourcePath);
    // True when file (existing or not) resolves, symbolic links followed, inside root.
    static bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file);

    static std::optional<std::string> LoadText(std::string_view resourcePath);
    static std::shared_ptr<const Template> LoadTemplate(std::string_view resourcePath);
    // A malformed atlas file is logged and reads as absent.
    static std::optional<nlohmann::json> LoadAtlas(std::string_view resourcePath);
    static std::vector<SpriteRef> LoadAllSprites(std::string_view resourcePath);

    // Started now, finished at the next frame's drain (MainThread); never finished at once.
    static ResourceRequestPtr LoadAsync(std::string_view resourcePath, ResourceKind kind);

    // Frees the loaded assets that nothing refers to any more (cached templates held only by their
    // cache); done at the next frame's drain, like a load.
    static ResourceRequestPtr UnloadUnusedAssets();
    // Assets freed by UnloadUnusedAssets so far (diagnostics and tests).
    static std::uint64_t UnloadedAssetCount();

    // Files read by the store so far (diagnostics and tests).
    static std::uint64_t FileReadCount();

    // Under a given root (bundles use this with their own folder).
    static LoadedResource LoadFrom(const std::filesystem::path& root, std::string_view resourcePath,
                                   ResourceKind kind);

private:
    static std::optional<std::filesystem::path> LocateIn(const std::filesystem::path& root,
                                                         std::string_view resourcePath,
                                                         const std::vector<std::string>& extensions);
};

// A folder of content loaded as a unit: content/<folder>. Loading it takes one frame; assets are
// then loaded from it by name (a resource path relative to the bundle's folder).
class AssetBundle {
public:
    struct CreateRequest {
        bool isDone = false;
        std::shared_ptr<AssetBundle> assetBundle;  // none when the folder is missing or refused
        float progress() const { return isDone ? 1.0f : 0.0f; }
    };
    using CreateRequestPtr = std::shared_ptr<const CreateRequest>;

    // folder: a resource path of a folder under the content root.
    static CreateRequestPtr LoadFromFileAsync(std::string_view folder);
    ResourceRequestPtr LoadAssetAsync(std::string_view name, ResourceKind kind);
    // Asset names in the bundle: resource paths of its files, extension dropped, sorted.
    std::vector<std::string> GetAllAssetNames() const;
    // Forgets the folder; unloadAllLoadedObjects is recorded for callers that track it.
    void Unload(bool unloadAllLoadedObjects);
    bool IsLoaded() const { return _loaded; }
    bool UnloadedObjects() const { return _unloadedObjects; }
    const std::string& folder() const { return _folder; }

private:
    std::string _folder;
    std::filesystem::path _root;
    bool _loaded = true;
    bool _unloadedObjects = false;
};

}  // namespace Platform
