#pragma once
// Sprites by atlas name and sprite name, from the scene's atlas database.
#include <memory>
#include <string>

#include "kit/resources/AtlasDatabase.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/ResourceRef.h"

namespace Dask::Utils {

class ResourceManager : public ManualSingletonMono<ResourceManager> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // None, with an error logged, when the atlas or the sprite is missing.
    SpriteAtlas::SpritePtr GetSpriteByName(const std::string& atlasName, const std::string& spriteName);

    // The database: set in code, or loaded on first use from the editor-set file.
    std::shared_ptr<AtlasDatabase> atlasDatabase();
    void SetAtlasDatabase(std::shared_ptr<AtlasDatabase> database) { _atlasDatabase = std::move(database); }

private:
    std::shared_ptr<Dask::Utils::AtlasDatabase> _atlasDatabase;
    Platform::AssetRef _atlasDatabasePath;
};

}  // namespace Dask::Utils
