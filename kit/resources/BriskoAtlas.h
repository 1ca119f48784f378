#pragma once
// A bundle of named sprites, object templates, data assets and texts, looked up by name. Built
// from an atlas resource (JSON):
//   { "sprites": ["Icons/Gem", {"name": "Coin", "path": "Icons/Coin"}],
//     "prefabs": ["Prefab/FlyCoin"],
//     "assets":  [{"name": "Tuning", "type": "Json", "value": {...}}],
//     "texts":   [{"name": "Intro", "text": "..."}, "Texts/Outro"] }
// Sprite, template and text paths are resource paths; a text given by path takes the file's name.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

namespace Brisko::ResourceManager {

// A data asset of an atlas; derive for typed assets.
class DataAsset {
public:
    explicit DataAsset(std::string name) : _name(std::move(name)) {}
    virtual ~DataAsset() = default;
    const std::string& name() const { return _name; }

private:
    std::string _name;
};

// The asset kind the atlas format knows: a JSON value under a name.
class JsonDataAsset final : public DataAsset {
public:
    JsonDataAsset(std::string name, nlohmann::json value)
        : DataAsset(std::move(name)), _value(std::move(value)) {}
    const nlohmann::json& value() const { return _value; }

private:
    nlohmann::json _value;
};

struct TextAsset {
    std::string name;
    std::string text;
};

class BriskoAtlas {
public:
    // From an atlas document; entries that cannot be read are logged and left out (as empty
    // entries, which Setup skips).
    static std::shared_ptr<BriskoAtlas> FromJson(const nlohmann::json& document, const std::string& source);

    std::vector<std::optional<Platform::SpriteRef>> LstSprites;
    std::vector<std::shared_ptr<const Platform::Template>> LstPrefabs;
    std::vector<std::shared_ptr<const DataAsset>> LstAsstes;
    std::vector<std::optional<TextAsset>> LstTexts;

    // Rebuilds the four name maps from the lists; empty entries are skipped, a later name wins.
    void Setup();

    std::optional<Platform::SpriteRef> GetSprite(const std::string& spriteName,
                                                 bool setDefault = false) const;
    std::shared_ptr<const Platform::Template> GetPrefab(const std::string& name) const;
    // The template of that name when its root object carries a component of type T (a template is
    // data until instantiated, so the template stands for its component); none otherwise.
    template <class T>
    std::shared_ptr<const Platform::Template> GetPrefab(const std::string& name) const {
        return RootCarries(GetPrefab(name), Platform::ComponentRegistry::NameOf(typeid(T)));
    }
    std::shared_ptr<const DataAsset> GetAsset(const std::string& assetName) const;
    // The asset as T; none when there is no such asset; std::bad_cast when it is of another type.
    template <class T>
    std::shared_ptr<const T> GetAsset(const std::string& assetName) const {
        auto asset = GetAsset(assetName);
        if (!asset) return nullptr;
        auto typed = std::dynamic_pointer_cast<const T>(asset);
        if (!typed) throw std::bad_cast();
        return typed;
    }
    // The text of that text asset, or the empty text.
    std::string GetText(const std::string& fileName) const;

private:
    static std::shared_ptr<const Platform::Template> RootCarries(
        std::shared_ptr<const Platform::Template> prefab, const std::string& componentType);

    std::map<std::string, Platform::SpriteRef> dicSprite;
    std::map<std::string, std::shared_ptr<const Platform::Template>> dicPrefab;
    std::map<std::string, std::shared_ptr<const DataAsset>> dicAssets;
    std::map<std::string, TextAsset> dicText;
};

using AtlasPtr = std::shared_ptr<BriskoAtlas>;
// The registry every loading kit shares: key to atlas (an entry may hold none: a known miss).
using AtlasRegistry = std::map<std::string, AtlasPtr>;

}  // namespace Brisko::ResourceManager
