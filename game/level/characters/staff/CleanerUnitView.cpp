#include "game/level/characters/staff/CleanerUnitView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(CleanerUnitView);

void CleanerUnitView::PlayUnitParticles() {
    // A one-shot burst: switched off and on so it starts again from its beginning.
    if (auto* fx = _particles.Get()) {
        fx->SetActive(false);
        fx->SetActive(true);
    }
}

void CleanerUnitView::ShowBuffSpeedEffect() {
    if (auto* fx = _buffSpeedParticles.Get()) fx->SetActive(true);
}

void CleanerUnitView::HideBuffSpeedEffect() {
    if (auto* fx = _buffSpeedParticles.Get(); fx && fx->activeSelf()) fx->SetActive(false);
}

bool CleanerUnitView::IsBuffSpeedEffectShown() const {
    auto* fx = _buffSpeedParticles.Get();
    return fx && fx->activeSelf();
}

void CleanerUnitView::ShowSleepEffect(bool shown) {
    if (auto* fx = _sleepEffect.Get()) fx->SetActive(shown);
}

bool CleanerUnitView::IsSleepEffectShown() const {
    auto* fx = _sleepEffect.Get();
    return fx && fx->activeSelf();
}

void CleanerUnitView::VisitFields(Platform::FieldVisitor& v) {
    Unit::UnitView::VisitFields(v);
    v.Field("_particles", _particles)
        .Field("_buffSpeedParticles", _buffSpeedParticles)
        .Field("_sleepEffect", _sleepEffect);
}

}  // namespace Game::Level
