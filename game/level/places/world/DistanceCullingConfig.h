#pragma once
// Suggested culling distances and three quality presets that can be applied to the scene's
// manager. Only the default distance, the interval and the presets are applied; the per-kind
// distances are there for whoever sets up a scene.
#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

class DistanceCullingManager;

struct QualityPreset {
    float CullDistance = 50;
    float UpdateInterval = 0.5f;
    void VisitFields(Platform::FieldVisitor& v) {
        v.Field("CullDistance", CullDistance).Field("UpdateInterval", UpdateInterval);
    }
};

struct DistanceCullingConfig {
    float DefaultCullDistance = 50;
    float DecorationCullDistance = 30;
    float FurnitureCullDistance = 40;
    float EffectCullDistance = 25;
    float UpdateInterval = 0.5f;
    QualityPreset LowQuality{30, 0.3f};
    QualityPreset MediumQuality{50, 0.5f};
    QualityPreset HighQuality{80, 0.7f};

    void ApplyToManager(DistanceCullingManager* manager) const;
    // 0 low, 1 medium, anything else high.
    void ApplyQualityPreset(DistanceCullingManager* manager, int qualityLevel) const;
};

}  // namespace Game::Level
