/*
 * Copies either the default settings or one of three presets into a culling manager; a null
 * manager is ignored. The manager's setters raise values below their minimum, so the result can
 * differ from the numbers stored here.
 */
#include "game/level/places/world/DistanceCullingConfig.h"

#include "game/level/places/world/DistanceCullingManager.h"

namespace Game::Level {

void DistanceCullingConfig::ApplyToManager(DistanceCullingManager* manager) const {
    if (!manager) return;
    manager->SetUpdateInterval(UpdateInterval);
    manager->SetCullDistance(DefaultCullDistance);
}

void DistanceCullingConfig::ApplyQualityPreset(DistanceCullingManager* manager, int qualityLevel) const {
    if (!manager) return;
    // A negative level also ends up as high.
    const QualityPreset& preset = qualityLevel == 0   ? LowQuality
                                  : qualityLevel == 1 ? MediumQuality
                                                      : HighQuality;
    manager->SetUpdateInterval(preset.UpdateInterval);
    manager->SetCullDistance(preset.CullDistance);
}

}  // namespace Game::Level
