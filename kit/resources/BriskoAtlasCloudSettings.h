#pragma once
// Where each atlas comes from, by name (an editor-set asset).
#include <string>
#include <vector>

#include "platform/engine/FieldVisitor.h"

namespace Brisko::ResourceManager {

class BriskoAtlasCloudSettings {
public:
    enum class AtlasType : int { None = -1, All = 0, StreamingAsset = 1, Cloud = 2 };

    struct CloudSetting {
        std::string AtlasName;
        AtlasType Type = AtlasType::StreamingAsset;
        void VisitFields(Platform::FieldVisitor& v) {
            v.Field("AtlasName", AtlasName)
                .Enum("Type", Type,
                      {{"None", AtlasType::None},
                       {"All", AtlasType::All},
                       {"StreamingAsset", AtlasType::StreamingAsset},
                       {"Cloud", AtlasType::Cloud}});
        }
    };

    std::vector<CloudSetting> LstSettings;

    // Appends a StreamingAsset setting unless one has exactly that name.
    void Add(const std::string& atlasName);
    // The first matching setting's type; None (error logged) when there is none.
    AtlasType GetTypeOfAtlas(const std::string& atlasName) const;
};

}  // namespace Brisko::ResourceManager
