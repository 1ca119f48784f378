#include "game/level/characters/staff/LoaderUnitView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(LoaderUnitView);

void LoaderUnitView::PlayUnitParticles() {
    // A one-shot burst: switched off and on so it starts again from its beginning.
    if (auto* fx = _particles.Get()) {
        fx->SetActive(false);
        fx->SetActive(true);
    }
}

void LoaderUnitView::ShowBuffSpeedEffect() {
    if (auto* fx = _buffSpeedParticles.Get()) fx->SetActive(true);
}

void LoaderUnitView::HideBuffSpeedEffect() {
    if (auto* fx = _buffSpeedParticles.Get(); fx && fx->activeSelf()) fx->SetActive(false);
}

bool LoaderUnitView::IsBuffSpeedEffectShown() const {
    auto* fx = _buffSpeedParticles.Get();
    return fx && fx->activeSelf();
}

void LoaderUnitView::ShowSleepEffect(bool shown) {
    if (auto* fx = _sleepEffect.Get()) fx->SetActive(shown);
}

bool LoaderUnitView::IsSleepEffectShown() const {
    auto* fx = _sleepEffect.Get();
    return fx && fx->activeSelf();
}

void LoaderUnitView::VisitFields(Platform::FieldVisitor& v) {
    Unit::UnitStaffView::VisitFields(v);
    v.Field("_particles", _particles)
        .Field("_buffSpeedParticles", _buffSpeedParticles)
        .Field("_sleepEffect", _sleepEffect);
}

}  // namespace Game::Level
