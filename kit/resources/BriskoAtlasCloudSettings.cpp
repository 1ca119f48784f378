/*
 * Keeps atlas sources in a plain list searched front to back with exact name comparison, so the
 * first match decides. Adding a name already present changes nothing: its existing type stays,
 * even if it is Cloud.
 */
#include "kit/resources/BriskoAtlasCloudSettings.h"

#include "platform/engine/Log.h"

namespace Brisko::ResourceManager {

void BriskoAtlasCloudSettings::Add(const std::string& atlasName) {
    for (const auto& s : LstSettings)
        if (s.AtlasName == atlasName) return;
    LstSettings.push_back(CloudSetting{atlasName, AtlasType::StreamingAsset});
}

BriskoAtlasCloudSettings::AtlasType BriskoAtlasCloudSettings::GetTypeOfAtlas(
    const std::string& atlasName) const {
    for (const auto& s : LstSettings)
        if (s.AtlasName == atlasName) return s.Type;
    Platform::Debug::LogError("Setting " + atlasName + " Is Missing!");
    return AtlasType::None;
}

}  // namespace Brisko::ResourceManager
