/*
 * Switches effect objects on and off for the staff views, which own the handles; an empty handle
 * is skipped.
 */
#include "game/level/characters/staff/StaffUnitEffects.h"

namespace Game::Level {

void StaffUnitEffects::Replay(const Effect& fx) {
    if (auto* go = fx.Get()) {
        go->SetActive(false);
        go->SetActive(true);
    }
}

void StaffUnitEffects::Show(const Effect& fx, bool shown) {
    if (auto* go = fx.Get()) go->SetActive(shown);
}

bool StaffUnitEffects::IsShown(const Effect& fx) {
    auto* go = fx.Get();
    // An effect with no object counts as not shown.
    return go && go->activeSelf();
}

void StaffUnitEffects::VisitFields(Platform::FieldVisitor& v, Effect& particles, Effect& buffSpeedParticles,
                                   Effect& sleepEffect) {
    // Both views share these names, so renaming one affects cleaners and loaders alike.
    v.Field("_particles", particles)
        .Field("_buffSpeedParticles", buffSpeedParticles)
        .Field("_sleepEffect", sleepEffect);
}

}  // namespace Game::Level
