/*
 * Switches the effect objects on the cleaner's body by passing each handle to StaffUnitEffects.
 * The view keeps no shown flag of its own, so both queries read the state of the effect object
 * itself.
 */
#include "game/level/characters/staff/CleanerUnitView.h"

#include "game/level/characters/staff/StaffUnitEffects.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(CleanerUnitView);

void CleanerUnitView::PlayUnitParticles() {
    StaffUnitEffects::Replay(_particles);
}

void CleanerUnitView::ShowBuffSpeedEffect() {
    StaffUnitEffects::Show(_buffSpeedParticles, true);
}

void CleanerUnitView::HideBuffSpeedEffect() {
    StaffUnitEffects::Show(_buffSpeedParticles, false);
}

bool CleanerUnitView::IsBuffSpeedEffectShown() const {
    return StaffUnitEffects::IsShown(_buffSpeedParticles);
}

void CleanerUnitView::ShowSleepEffect(bool shown) {
    StaffUnitEffects::Show(_sleepEffect, shown);
}

bool CleanerUnitView::IsSleepEffectShown() const {
    return StaffUnitEffects::IsShown(_sleepEffect);
}

void CleanerUnitView::VisitFields(Platform::FieldVisitor& v) {
    // The base's fields go first; without this call they would drop out of the visit.
    Unit::UnitView::VisitFields(v);
    StaffUnitEffects::VisitFields(v, _particles, _buffSpeedParticles, _sleepEffect);
}

}  // namespace Game::Level
