#pragma once
// Named sprite atlases. A sprite atlas is a set of sprites by name: the pictures of one content
// folder, or sprites added in code. The database lists atlases by name; as a content file (JSON):
//   { "database": [ { "name": "Common", "atlas": "Atlas/Common" } ] }
// where "atlas" is the resource path of the atlas's folder of pictures.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"

namespace Dask::Utils {

enum class AtlasName : int { Common = 0, Cards = 1, Cars = 2, PowerUps = 3 };

class SpriteAtlas {
public:
    using SpritePtr = std::shared_ptr<const Platform::UI::Sprite>;

    // Every picture directly in the folder, by file name; pictures load on first use.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& folder);

    void Add(const std::string& name, SpritePtr sprite);
    // None when the atlas has no sprite of that name (or its picture cannot be read).
    SpritePtr GetSprite(const std::string& name) const;
    size_t spriteCount() const { return _paths.size() + _sprites.size(); }

private:
    std::map<std::string, std::string> _paths;  // not loaded yet
    mutable std::map<std::string, SpritePtr> _sprites;
};

struct SpriteAtlasData {
    std::string name;
    std::shared_ptr<SpriteAtlas> atlas;
};

class AtlasDatabase {
public:
    // Entries that cannot be read are logged and left out.
    static std::shared_ptr<AtlasDatabase> FromJson(const nlohmann::json& document, const std::string& source);
    // A database file under the content root; none (logged) when missing or malformed.
    static std::shared_ptr<AtlasDatabase> Load(const std::string& resourcePath);

    std::vector<SpriteAtlasData>& Database() { return database; }
    const std::vector<SpriteAtlasData>& Database() const { return database; }
    void Reset() { database.clear(); }

    std::vector<SpriteAtlasData> database;
};

}  // namespace Dask::Utils
