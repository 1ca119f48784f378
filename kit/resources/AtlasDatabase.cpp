/*
 * Builds the list of named atlases from JSON text, and serves sprites out of each atlas. Load
 * fetches and parses the text and hands the document to FromJson, which opens an atlas for each
 * usable entry. Opening an atlas only records picture paths; GetSprite loads a picture when it is
 * first asked for and keeps it in the atlas.
 */
#include "kit/resources/AtlasDatabase.h"

#include "kit/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/text/BoundedJson.h"

namespace Dask::Utils {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& folder) {
    auto atlas = std::make_shared<SpriteAtlas>();
    for (const auto& ref : Platform::Resources::LoadAllSprites(folder)) atlas->_paths[ref.name] = ref.path;
    return atlas;
}

// The folder path goes first, so the added sprite replaces a picture of the same name.
void SpriteAtlas::Add(const std::string& name, SpritePtr sprite) {
    _paths.erase(name);
    _sprites[name] = std::move(sprite);
}

SpriteAtlas::SpritePtr SpriteAtlas::GetSprite(const std::string& name) const {
    if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    auto it = _paths.find(name);
    if (it == _paths.end()) return nullptr;
    SpritePtr sprite = Platform::UI::Sprite::Load(it->second);
    // Only a successful load is kept, so a picture that failed is tried again on the next request.
    if (sprite) _sprites[name] = sprite;
    return sprite;
}

std::shared_ptr<AtlasDatabase> AtlasDatabase::FromJson(const nlohmann::json& document,
                                                       const std::string& source) {
    auto db = std::make_shared<AtlasDatabase>();
    const auto list = document.is_object() ? document.find("database") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        // A document of the wrong shape gives an empty database, not null; Load returns null only
        // for missing text or invalid JSON.
        Game::Log::Error("Atlas database " + source + " has no \"database\" list");
        return db;
    }
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string()) {
            Game::Log::Error("Atlas database " + source + ": an entry without a name is left out");
            continue;
        }
        SpriteAtlasData data{entry["name"].get<std::string>(), nullptr};
        // Without a text "atlas" the entry is still listed, with a null atlas, so users of the
        // list must check the pointer.
        if (auto atlas = entry.find("atlas"); atlas != entry.end() && atlas->is_string())
            data.atlas = SpriteAtlas::Load(atlas->get<std::string>());
        db->database.push_back(std::move(data));
    }
    return db;
}

std::shared_ptr<AtlasDatabase> AtlasDatabase::Load(const std::string& resourcePath) {
    auto text = Platform::Resources::LoadText(resourcePath);
    if (!text) {
        Game::Log::Error("Cannot load atlas database " + resourcePath);
        return nullptr;
    }
    auto document = Platform::BoundedJson::Parse(*text);
    if (document.is_discarded()) {
        Game::Log::Error("Atlas database " + resourcePath + " is not valid JSON");
        return nullptr;
    }
    return FromJson(document, resourcePath);
}

}  // namespace Dask::Utils
