/*
 * Gives the loader's body the same effect switches as the cleaner's, each a call into
 * StaffUnitEffects with one of the handles held here. Whether an effect is shown is asked of its
 * object, not remembered.
 */
#include "game/level/characters/staff/LoaderUnitView.h"

#include "game/level/characters/staff/StaffUnitEffects.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(LoaderUnitView);

void LoaderUnitView::PlayUnitParticles() {
    StaffUnitEffects::Replay(_particles);
}

void LoaderUnitView::ShowBuffSpeedEffect() {
    StaffUnitEffects::Show(_buffSpeedParticles, true);
}

void LoaderUnitView::HideBuffSpeedEffect() {
    StaffUnitEffects::Show(_buffSpeedParticles, false);
}

bool LoaderUnitView::IsBuffSpeedEffectShown() const {
    return StaffUnitEffects::IsShown(_buffSpeedParticles);
}

void LoaderUnitView::ShowSleepEffect(bool shown) {
    StaffUnitEffects::Show(_sleepEffect, shown);
}

bool LoaderUnitView::IsSleepEffectShown() const {
    return StaffUnitEffects::IsShown(_sleepEffect);
}

void LoaderUnitView::VisitFields(Platform::FieldVisitor& v) {
    // The base here is UnitStaffView; its own fields are reached only through this call.
    Unit::UnitStaffView::VisitFields(v);
    StaffUnitEffects::VisitFields(v, _particles, _buffSpeedParticles, _sleepEffect);
}

}  // namespace Game::Level
