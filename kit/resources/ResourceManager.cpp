/*
 * Finds a sprite in two steps, first the atlas by name in the database, then the sprite by name in
 * that atlas. The database is loaded at the first lookup unless SetAtlasDatabase has supplied one.
 */
#include "kit/resources/ResourceManager.h"

#include "kit/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Dask::Utils {

REGISTER_COMPONENT(ResourceManager);

void ResourceManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("AtlasDatabase", _atlasDatabasePath);
}

std::shared_ptr<AtlasDatabase> ResourceManager::atlasDatabase() {
    // With no database and an empty path the result is null, and a path set later is still picked
    // up. A failed load stores an empty database instead, so the file is not read again at each
    // lookup.
    if (!_atlasDatabase && !_atlasDatabasePath.empty()) {
        _atlasDatabase = AtlasDatabase::Load(_atlasDatabasePath.path);
        if (!_atlasDatabase) _atlasDatabase = std::make_shared<AtlasDatabase>();  // a known miss
    }
    return _atlasDatabase;
}

SpriteAtlas::SpritePtr ResourceManager::GetSpriteByName(const std::string& atlasName,
                                                        const std::string& spriteName) {
    const SpriteAtlasData* found = nullptr;
    if (auto db = atlasDatabase())
        for (const auto& data : db->Database())
            if (data.name == atlasName) {
                // The first entry with the name wins; later duplicates are not reached.
                found = &data;
                break;
            }
    if (!found) {
        Game::Log::Error("Cannot find atlas " + atlasName);
        return nullptr;
    }
    // An entry may have no atlas, which ends in the same error as a missing sprite.
    SpriteAtlas::SpritePtr sprite = found->atlas ? found->atlas->GetSprite(spriteName) : nullptr;
    if (!sprite) Game::Log::Error("Cannot find sprite " + spriteName + " in atlas " + atlasName);
    return sprite;
}

}  // namespace Dask::Utils
